#pragma once
// Signals of the map's elements.

namespace Tamber::Zemrold {

/// A collected diamond's flight ended at the diamond counter (the overlay's icon shakes).
struct DiamondArrivedSignal {};

}  // namespace Tamber::Zemrold
