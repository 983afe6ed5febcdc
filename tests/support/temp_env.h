#pragma once
// A private XDG home for one test: data, config, runtime and cache folders in a fresh temporary
// directory, removed again when the test ends. Real files, real settings store.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class TempEnv {
  public:
    TempEnv();
    ~TempEnv();
    TempEnv(const TempEnv&) = delete;
    TempEnv& operator=(const TempEnv&) = delete;

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path dataHome() const { return root_ / "data"; }
    std::filesystem::path configHome() const { return root_ / "config"; }
    // The application-data folder of the program ($XDG_DATA_HOME/Quorvane/Nimbrelle).
    std::filesystem::path appData() const { return dataHome() / "Quorvane" / "Nimbrelle"; }

    // Sets an environment variable for the life of this object.
    void set(const std::string& name, const std::string& value);

  private:
    std::filesystem::path root_;
    std::vector<std::pair<std::string, std::pair<bool, std::string>>> saved_;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string readFile(const std::filesystem::path& path);
// Writes bytes to a file, creating its folder.
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace testsupport
