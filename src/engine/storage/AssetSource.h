#pragma once
// Where the game's authored data is read from: a read-only tree of files named by paths
// relative to the asset root ("maps/level00.tmj"), with "/" between folders. The game reads
// a folder on disk (the build's or the installed copy); tests read an in-memory twin.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace Tamber::Engine {

class AssetSource {
 public:
  virtual ~AssetSource() = default;
  /// The whole file; none when it does not exist, is not a regular file or cannot be read.
  virtual std::optional<std::string> Read(const std::string& path) const = 0;
  /// Where `path` lies, for messages ("/usr/share/zemrold/maps/level00.tmj").
  virtual std::string Locate(const std::string& path) const = 0;

  /// `relative` resolved against the folder of the asset `from` ("maps/a.tmj" and
  /// "elements.tsj" give "maps/elements.tsj"); none when it is absolute, empty, names a
  /// folder, or leaves the asset root.
  static std::optional<std::string> Resolve(const std::string& from, const std::string& relative);
};

/// The assets in a folder on disk.
class FolderAssetSource : public AssetSource {
 public:
  explicit FolderAssetSource(std::filesystem::path root) : _root(std::move(root)) {}
  std::optional<std::string> Read(const std::string& path) const override;
  std::string Locate(const std::string& path) const override { return (_root / path).string(); }
  const std::filesystem::path& Root() const { return _root; }

 private:
  std::filesystem::path _root;
};

/// A file anywhere on disk read as an asset (a map a designer names on the command line):
/// the filesystem's root as the source and the file's absolute path under it, so that its
/// tilesets resolve as they would beside it.
struct LooseFile {
  explicit LooseFile(const std::filesystem::path& file);
  FolderAssetSource Source;
  std::string Path;
};

/// Assets held in memory, for tests: each file's text by its path.
class MemoryAssetSource : public AssetSource {
 public:
  void Add(const std::string& path, std::string text) { _files[path] = std::move(text); }
  std::optional<std::string> Read(const std::string& path) const override;
  std::string Locate(const std::string& path) const override { return path; }

 private:
  std::map<std::string, std::string, std::less<>> _files;
};

}  // namespace Tamber::Engine
