#pragma once
// Test helpers of the barcode symbologies: module matrices drawn to PNG in a
// scratch folder of the test process, and the command-line readers installed
// on the machine (zxing-cpp's ZXingReader, zbar's zbarimg) run on pictures as
// decoders independent of our encoders.
#include <filesystem>
#include <string>
#include <vector>

namespace barcode_test_support {

// Rows of modules, true a dark module.
using Modules = std::vector<std::vector<bool>>;

// A folder of this test process, made on first use and removed at exit.
const std::filesystem::path& ScratchFolder();

// Draws the modules `scale` pixels each (rows `rowScale` modules high), black
// on white with a quiet zone of `quiet` modules all round, and writes them as
// "<name>.png" in the scratch folder.
std::filesystem::path WriteModulesPng(const Modules& modules, const std::string& name, int scale, int quiet,
                                      int rowScale = 1);

// Runs a shell command and returns its standard output.
std::string Run(const std::string& command);

// The non-empty lines of a text.
std::vector<std::string> Lines(const std::string& text);

// The bytes ZXingReader reads as the given format, or "" when it reads
// nothing. `options` adds reader options such as "-ispure".
std::string ZxingBytes(const std::filesystem::path& picture, const std::string& format,
                       const std::string& options = "");

// ZXingReader's full report (content, format, error correction level ...).
std::string ZxingReport(const std::filesystem::path& picture, const std::string& format,
                        const std::string& options = "");

// The bytes zbarimg reads from a QR Code, or "" when it reads nothing.
std::string ZbarQrBytes(const std::filesystem::path& picture);

struct Decoded {
    std::string format;
    std::string text;
};

// Every symbol ZXingReader reads, each as format and text. `options` chooses
// its mode, e.g. "-noscale" or "-ispure".
std::vector<Decoded> ZxingResults(const std::filesystem::path& picture, const std::string& options);

// Every symbol zbarimg reads, each as its type name and data.
std::vector<Decoded> ZbarResults(const std::filesystem::path& picture, const std::string& options = "");

bool Contains(const std::vector<Decoded>& results, const std::string& format, const std::string& text);

// The results for a failure message, "(nothing)" when there are none.
std::string Describe(const std::vector<Decoded>& results);

}  // namespace barcode_test_support
