#pragma once
namespace Tamber::Zemrold {

class Donut;
class MapController;

/// Puts the donut on the new map's spawn point, standing as the spawn says, free to move.
class LevelDonutSpawner {
 public:
  LevelDonutSpawner(MapController& mapController, Donut& donut) : _mapController(mapController), _donut(donut) {}
  void SpawnDonut();

 private:
  MapController& _mapController;
  Donut& _donut;
};

}  // namespace Tamber::Zemrold
