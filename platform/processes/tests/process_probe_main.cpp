// process-probe [exit CODE | await-file PATH] : appends how it was started
// (its arguments and the printer's variables) to <device root>/probe.txt,
// then ends with the code or once the file exists.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* root = std::getenv("PRINTER_DEVICE_ROOT");
    const char* image = std::getenv("PRINTER_PROCESS_IMAGE");
    const char* commandLine = std::getenv("PRINTER_COMMAND_LINE");
    {
        std::ofstream record(std::filesystem::path(root ? root : ".") / "probe.txt", std::ios::app);
        record << "image=" << (image ? image : "") << "\n";
        record << "command=[" << (commandLine ? commandLine : "") << "]\n";
        record << "args=";
        for (int i = 1; i < argc; ++i) record << "[" << argv[i] << "]";
        record << "\n";
    }
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string step = argv[i];
        if (step == "exit") return std::atoi(argv[i + 1]);
        if (step == "await-file") {
            for (int k = 0; k < 6000 && !std::filesystem::exists(argv[i + 1]); ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return 0;
        }
    }
    return 0;
}
