#pragma once
// The level designer's tool: checks that the catalogues and maps load and that every level
// can be won, prints shortest solutions and replays swipes, all with the game's own rules.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tamber::Zemrold {

class LevelsTool {
 public:
  static constexpr int Ok = 0;
  /// `check` found a map that fails (unreadable, unwinnable, a repeat); its row says why.
  static constexpr int Failed = 1;
  /// A wrong command line, or a file the command needs that cannot be read: one line on
  /// the error stream says which and why.
  static constexpr int UsageError = 2;

  LevelsTool(std::ostream& out, std::ostream& err) : _out(out), _err(err) {}

  /// The effective branching factor as the tables print it: two decimals.
  static std::string BranchingText(double factor);

  /// `args` without the program name; returns the exit code.
  int Run(const std::vector<std::string>& args);

 private:
  int Check(const std::vector<std::string>& files);
  int CheckCatalogues();
  int CheckFiles(const std::vector<std::string>& files);
  int Solve(const std::string& file);
  int Simulate(const std::string& file, const std::string& moves);
  int Plan(const std::string& number, bool bonus);
  int Usage();

  std::ostream& _out;
  std::ostream& _err;
  std::filesystem::path _assets;
};

}  // namespace Tamber::Zemrold
