// named-objects-probe STEP... : runs the steps in order on named objects of
// the device root $PRINTER_DEVICE_ROOT and prints what each one saw.
//   event NAME          create (or open) an auto-reset event and hold it
//   open-event NAME     open an existing event ("missing" when it is gone)
//   set NAME            set a held event
//   wait NAME MS        wait for a held event, print "signalled" or "timeout"
//   mutex NAME          create (or open) a mutex and hold the handle
//   lock NAME           wait for a held mutex, print "locked" or "abandoned"
//   unlock NAME         release a held mutex
//   memory NAME SIZE    create (or open) shared memory and hold it
//   write NAME OFF TEXT write the text and a zero byte at the offset
//   read NAME OFF       print the text that stands at the offset
//   await-file PATH     wait until the host file exists
//   print TEXT          print the text
//   die                 end at once, holding whatever is held
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/named_objects.h"

using namespace platform::named;

int main(int argc, char** argv) {
    std::map<std::string, std::unique_ptr<NamedEvent>> events;
    std::map<std::string, std::unique_ptr<NamedMutex>> mutexes;
    std::map<std::string, std::unique_ptr<SharedMemory>> blocks;
    auto say = [](const std::string& text) {
        std::printf("%s\n", text.c_str());
        std::fflush(stdout);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (step == "event") {
            const std::string name = next();
            events[name] = NamedEvent::Create(name, false, false);
            if (!events[name]) say("failed " + name);
        } else if (step == "open-event") {
            const std::string name = next();
            events[name] = NamedEvent::Open(name);
            if (!events[name]) say("missing " + name);
        } else if (step == "set") {
            const std::string name = next();
            if (events[name]) events[name]->Set();
        } else if (step == "wait") {
            const std::string name = next();
            const auto ms = static_cast<std::uint32_t>(std::stoul(next()));
            const std::uint32_t result = events[name] ? events[name]->Wait(ms) : WAIT_FAILED;
            say(result == WAIT_OBJECT_0 ? "signalled" : result == WAIT_TIMEOUT ? "timeout" : "failed");
        } else if (step == "mutex") {
            const std::string name = next();
            mutexes[name] = NamedMutex::Create(name, false);
        } else if (step == "lock") {
            const std::string name = next();
            const std::uint32_t result = mutexes[name] ? mutexes[name]->Wait(INFINITE) : WAIT_FAILED;
            say(result == WAIT_OBJECT_0 ? "locked" : result == WAIT_ABANDONED ? "abandoned" : "failed");
        } else if (step == "unlock") {
            const std::string name = next();
            say(mutexes[name] && mutexes[name]->Release() ? "unlocked" : "not owner");
        } else if (step == "memory") {
            const std::string name = next();
            blocks[name] = SharedMemory::Create(name, std::stoul(next()));
        } else if (step == "write") {
            const std::string name = next();
            const std::size_t offset = std::stoul(next());
            const std::string text = next();
            if (blocks[name] && offset + text.size() < blocks[name]->Size())
                std::memcpy(blocks[name]->Data() + offset, text.c_str(), text.size() + 1);
        } else if (step == "read") {
            const std::string name = next();
            const std::size_t offset = std::stoul(next());
            std::string text;
            if (blocks[name])
                for (std::size_t k = offset; k < blocks[name]->Size() && blocks[name]->Data()[k] != std::byte{0}; ++k)
                    text.push_back(static_cast<char>(blocks[name]->Data()[k]));
            say("read " + text);
        } else if (step == "await-file") {
            const std::filesystem::path path = next();
            // Bounded, so a test that fails never leaves the probe behind.
            for (int k = 0; k < 6000 && !std::filesystem::exists(path); ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } else if (step == "print") {
            say(next());
        } else if (step == "die") {
            ::_exit(0);
        } else {
            say("unknown step " + step);
            return 2;
        }
    }
    return 0;
}
