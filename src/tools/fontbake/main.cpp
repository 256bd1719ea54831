// zemrold-fontbake FONT ATLAS: bakes the interface's font (a TrueType file) into the atlas
// file the game reads at start, with the options a start would bake it with. The build runs
// it when it copies the assets.
#include <cstdio>
#include <exception>

#include "engine/storage/AssetSource.h"
#include "engine/storage/AtomicFile.h"
#include "engine/ui/text/FontAtlasFile.h"
#include "platform/FontBaker.h"

using namespace Tamber;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zemrold-fontbake FONT.ttf OUT.atlas\n", stderr);
    return 2;
  }
  try {
    const Engine::LooseFile font(argv[1]);
    Engine::AtomicFile::Write(argv[2], Engine::FontAtlasFile::Write(Platform::FontBaker::Bake(font.Source, font.Path)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zemrold-fontbake: %s\n", e.what());
    return 1;
  }
  return 0;
}
