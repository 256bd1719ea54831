/*
 * Turns asset paths into file text. Resolve is pure string work that yields a path relative to the
 * root, ready to be passed to Read; the folder source joins it to its root and reads the disk,
 * while the memory source looks it up in its map.
 */
#include "engine/storage/AssetSource.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace Tamber::Engine {

std::optional<std::string> AssetSource::Resolve(const std::string& from, const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return std::nullopt;
  std::vector<std::string> parts;
  const auto slash = from.rfind('/');
  std::string joined = (slash == std::string::npos ? std::string() : from.substr(0, slash + 1)) + relative;
  std::size_t start = 0;
  while (start <= joined.size()) {
    // After the last slash find gives npos, which min cuts to the size; start then passes the size
    // and the loop ends.
    const std::size_t end = std::min(joined.find('/', start), joined.size());
    const std::string part = joined.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // From "maps/a.tmj", "../x.tsj" pops "maps" and gives "x.tsj"; "../../x.tsj" has nothing
      // left to pop, so it would leave the root.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  // The loop swallows these endings: "tiles/.." from "maps/a.tmj" would come out as "maps", a
  // folder, so the spelling itself is checked.
  if (parts.empty() || relative.back() == '/' || relative.ends_with("/.") || relative.ends_with("/..") ||
      relative == "." || relative == "..")
    return std::nullopt;
  std::string path;
  for (const std::string& part : parts) path += (path.empty() ? "" : "/") + part;
  return path;
}

std::optional<std::string> FolderAssetSource::Read(const std::string& path) const {
  const std::filesystem::path file = _root / path;
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

LooseFile::LooseFile(const std::filesystem::path& file)
    : Source(std::filesystem::absolute(file).root_path()),
      Path(std::filesystem::absolute(file).lexically_normal().relative_path().generic_string()) {}

std::optional<std::string> MemoryAssetSource::Read(const std::string& path) const {
  const auto found = _files.find(path);
  if (found == _files.end()) return std::nullopt;
  return found->second;
}

}  // namespace Tamber::Engine
