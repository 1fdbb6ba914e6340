/*
 * Gives a test its own device root and steers and observes the upgrade programs through files
 * under it: settings files go in before a program starts, and logs are read afterwards. Traces of
 * the test process take another way, through a sink that stores them under a lock, since library
 * threads write them too. Programs in child processes do not reach that sink, so their traces must
 * be read from their output. SetUp has to run before the helpers, because paths and registry keys
 * depend on the current device root.
 */
#pragma once
// A printer of its own for each test: a device root with the stand-in
// upgrade programs linked in, the trace lines of this process collected,
// and every program still running in the printer ended at the end.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/device_root.h"
#include "platform/processes.h"
#include "platform/registry.h"
#include "platform/upgrade_programs.h"
#include "testsupport/built_programs.h"
#include "testsupport/files.h"
#include "testsupport/spawned_program.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"
#include "trace.h"

namespace stagehandtest {

using namespace testsupport;

class StagehandFixture : public ::testing::Test {
protected:
    // The root is set first, because Provision puts the programs into the current device root. The
    // sink comes last, so what is collected starts with the test itself.
    void SetUp() override {
        platform::SetDeviceRoot(root_.path());
        ASSERT_TRUE(platform::upgrade_programs::Provision(BinDir()));
        stagehand::SetTraceSink([this](std::string_view line) {
            std::lock_guard<std::mutex> hold(traceLock_);
            traces_.emplace_back(line);
        });
    }
    // The sink holds a pointer to this object, so it is taken off before the object goes. The
    // programs are killed while the root is still set, because the snapshot is that of the current
    // printer.
    void TearDown() override {
        stagehand::SetTraceSink(nullptr);
        // The programs of this printer were all started by this test.
        for (const auto& process : platform::processes::Snapshot()) ::kill(process.id, SIGKILL);
        platform::SetDeviceRoot({});
    }

    // Returns a copy made under the lock, so a caller can walk through it while other threads go
    // on tracing.
    std::vector<std::string> Traces() {
        std::lock_guard<std::mutex> hold(traceLock_);
        return traces_;
    }
    // The collected trace lines with their source lines replaced by "N".
    std::vector<std::string> TraceShapes() { return Shapes(Traces()); }
    // Makes lines comparable when the source moves: "Install_Exit:42 - ..." becomes
    // "Install_Exit:N - ...". The colon is searched backwards from the first " - ", so colons in
    // the message do not count, and there must be digits and nothing else between the two. Other
    // lines, such as "cab-installer: Install_Init returned 0", are kept as they are.
    static std::vector<std::string> Shapes(const std::vector<std::string>& lines) {
        std::vector<std::string> shapes;
        for (std::string line : lines) {
            const auto dash = line.find(" - ");
            const auto colon = line.rfind(':', dash);
            if (dash != std::string::npos && colon != std::string::npos && colon + 1 < dash &&
                line.find_first_not_of("0123456789", colon + 1) == dash)
                line.replace(colon + 1, dash - colon - 1, "N");
            shapes.push_back(line);
        }
        return shapes;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Replaces earlier settings of the program. The temporary stream is closed at the end of its
    // statement, so the file is complete when this returns.
    void Configure(const std::string& program, const std::string& settings) {
        const fs::path file = platform::upgrade_programs::SettingsFile(program);
        fs::create_directories(file.parent_path());
        std::ofstream(file) << settings;
    }
    std::vector<std::string> StandInLog(const std::string& program) {
        return ReadLines(platform::upgrade_programs::LogFile(program));
    }
    bool StandInLogHas(const std::string& program, const std::string& line) {
        return WaitUntil([&] { return Contains(StandInLog(program), line); });
    }

    // A stand-in Refitview started as the device starts it, so that the
    // process list shows it under its device path.
    std::unique_ptr<SpawnedProgram> StartRefitview() {
        auto ui = std::make_unique<SpawnedProgram>(
            BinDir() / "refitview", std::vector<std::string>{}, root_.path() / "refitview.out",
            std::vector<std::pair<std::string, std::string>>{
                {"PRINTER_DEVICE_ROOT", root_.path().string()},
                {"PRINTER_PROCESS_IMAGE", platform::upgrade_programs::kRefitviewDevicePath}});
        // Waits until the program is ready, so an installer started next finds it running.
        // ASSERT_TRUE cannot be used here, because it returns without a value.
        EXPECT_TRUE(StandInLogHas("Refitview", "ready"));
        return ui;
    }

    void SetSuspendState(std::uint32_t value) {
        auto key = platform::registry::Key::Create(platform::registry::Root::LocalMachine,
                                                   "SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend");
        ASSERT_TRUE(key && key->SetDword("Default", value));
    }
    // Empty both when the key is missing and when it has no such number; tests that must tell the
    // two apart look at the traces.
    std::optional<std::uint32_t> SuspendState() {
        auto key = platform::registry::Key::Open(platform::registry::Root::LocalMachine,
                                                 "SYSTEM\\CurrentControlSet\\Control\\Power\\State\\Suspend");
        return key ? key->QueryDword("Default") : std::nullopt;
    }
    // The presence of the file is what counts, so it stays empty. A test allows resets again by
    // removing it.
    void RefuseResets() {
        fs::create_directories(root_.path() / "System");
        std::ofstream(root_.path() / "System" / "RefuseReset") << "";
    }
    std::vector<std::string> ResetRequests() { return ReadLines(root_.path() / "System" / "PowerRequests.log"); }
    std::vector<std::string> MessageBoxes() { return ReadLines(root_.path() / "System" / "MessageBoxes.log"); }

    TempFolder root_{"stagehand"};

private:
    // Guards traces_, which the sink fills from whichever thread is tracing.
    std::mutex traceLock_;
    std::vector<std::string> traces_;
};

}  // namespace stagehandtest
