#include "temp_dir.h"

#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

TempDir::TempDir()
{
    // A fresh random name until one is created: creating it is the test
    // whether it is free.
    namespace fs = std::filesystem;
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path dir = fs::temp_directory_path() / ("vandel-test-" + std::to_string(random() % 1000000000));
        std::error_code error;
        if (fs::create_directory(dir, error)) {
            dir_ = dir.u8string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary directory");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::u8path(dir_), ignored);
}
