// A fresh temporary folder per test, made working directory while the test runs, so
// that files a test writes never land where the suite was started.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// Owns a unique folder under the system's temporary folder; removed with its content.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tobralux-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make " << pattern;
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

// Writes bytes to a file, replacing it.
inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    EXPECT_TRUE(out.good()) << path;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The results file of the quiz named name in a results folder ("<name>-<key>.csv", the key
// being the quiz's content); empty when there is none or more than one.
inline std::filesystem::path quizResultsFile(const std::filesystem::path& folder,
                                             const std::string& name) {
    std::filesystem::path found;
    int count = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string file = it->path().filename().string();
        if (file.size() == name.size() + 21 && file.rfind(name + "-", 0) == 0 &&
            file.ends_with(".csv"))
            found = it->path(), ++count;
    }
    return count == 1 ? found : std::filesystem::path();
}

// Enters a TempFolder for the test's life and returns to where it was afterwards.
class InTempFolder {
  public:
    InTempFolder() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    ~InTempFolder() { std::filesystem::current_path(previous_); }
    const std::filesystem::path& path() const { return folder_.path(); }

  private:
    TempFolder folder_;
    std::filesystem::path previous_;
};

// A test fixture whose working directory is its own temporary folder.
class FolderTest : public ::testing::Test {
  protected:
    static void write(const char* name, const std::string& text) { writeFile(name, text); }
    InTempFolder folder;
};
