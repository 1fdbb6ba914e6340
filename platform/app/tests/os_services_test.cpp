// The registry and process calls over the device's registry and programs,
// in a device root of the test's own.
#include <signal.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "app/cstring.h"
#include "app/processes.h"
#include "app/registry.h"
#include "platform/device_root.h"
#include "platform/registry.h"
#include "testsupport/built_programs.h"
#include "testsupport/temp_folder.h"
#include "testsupport/waiting.h"

namespace {

namespace fs = std::filesystem;

// The view is copied first because a view need not end in a null, while c_str() does. The size is
// in bytes and includes the terminator: "DE_" gives (3 + 1) * 2 = 8, the size the queries below
// expect back.
LONG SetString(HKEY key, const char16_t* name, std::u16string_view value) {
    std::u16string copy(value);
    return RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(copy.c_str()), DWORD((copy.size() + 1) * 2));
}

TEST(Registry, ValuesRoundTripAndErrorsAreCodes) {
    testsupport::DeviceRootFolder root;
    HKEY key = nullptr;
    // The device root is new, so the key cannot exist yet; the create call that follows must
    // therefore report a new key rather than an opened one.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\LocalSetup", 0, KEY_READ, &key), LONG(ERROR_FILE_NOT_FOUND));
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\LocalSetup", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, &disposition),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(SetString(key, u"LanguagePrefix", u"DE_"), LONG(ERROR_SUCCESS));
    const DWORD three = 3;
    EXPECT_EQ(RegSetValueEx(key, u"MarketKey", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&three), 4), LONG(ERROR_SUCCESS));
    const BYTE bytes[] = {1, 0, 255};
    EXPECT_EQ(RegSetValueEx(key, u"Blob", 0, REG_BINARY, bytes, 3), LONG(ERROR_SUCCESS));
    // A REG_DWORD takes exactly four bytes. Three are refused with a code, while the same three
    // bytes were accepted as REG_BINARY just above.
    EXPECT_EQ(RegSetValueEx(key, u"Bad", 0, REG_DWORD, bytes, 3), LONG(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegFlushKey(key), LONG(ERROR_SUCCESS));
    EXPECT_EQ(RegCloseKey(key), LONG(ERROR_SUCCESS));
    // The variable still holds the old handle value after the close, so this and the next call
    // show that a stale handle is refused by both closing and writing.
    EXPECT_EQ(RegCloseKey(key), LONG(ERROR_INVALID_HANDLE));  // closed for good
    EXPECT_EQ(SetString(key, u"x", u"y"), LONG(ERROR_INVALID_HANDLE));

    // The platform's own reader sees what was written, as UTF-8.
    auto stored = platform::registry::Key::Open(platform::registry::Root::LocalMachine, "Software\\QNT\\SysSetup\\LocalSetup");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->QueryString("LanguagePrefix"), "DE_");

    // Opened again relative to a parent key.
    HKEY parent = nullptr;
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT", 0, KEY_READ, &parent), LONG(ERROR_SUCCESS));
    // Creating a key that exists opens it and keeps its values, which the queries below depend on.
    // The path is relative to the parent, so together they name the same key as the full path
    // above.
    ASSERT_EQ(RegCreateKeyEx(parent, u"SysSetup\\LocalSetup", 0, nullptr, 0, KEY_READ, nullptr, &key, &disposition),
              LONG(ERROR_SUCCESS));
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

    // One query each: bufferSize goes in through the size argument, and size is what that argument
    // holds afterwards. An empty data list means the buffer's content is not checked.
    struct Case {
        const char* name;
        const char16_t* value;
        DWORD bufferSize;
        LONG result;
        DWORD type;
        DWORD size;
        std::vector<BYTE> data;
    };
    // UTF-16 with the low byte first, terminator included: four units, eight bytes. A buffer of 8
    // therefore fits, while one of 7 gives ERROR_MORE_DATA and still reports the 8 bytes needed.
    const std::vector<BYTE> de{'D', 0, 'E', 0, '_', 0, 0, 0};
    const Case cases[] = {
        {"string", u"LanguagePrefix", 512, ERROR_SUCCESS, REG_SZ, 8, de},
        {"string exactly fits", u"LanguagePrefix", 8, ERROR_SUCCESS, REG_SZ, 8, de},
        {"string too long", u"LanguagePrefix", 7, LONG(ERROR_MORE_DATA), REG_SZ, 8, {}},
        {"dword", u"MarketKey", 4, ERROR_SUCCESS, REG_DWORD, 4, {3, 0, 0, 0}},
        {"binary", u"Blob", 16, ERROR_SUCCESS, REG_BINARY, 3, {1, 0, 255}},
        {"names ignore case", u"marketkey", 4, ERROR_SUCCESS, REG_DWORD, 4, {3, 0, 0, 0}},
        {"missing value", u"Nothing", 16, LONG(ERROR_FILE_NOT_FOUND), REG_NONE, 16, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BYTE buffer[512] = {};
        // Both variables are set before the call because a missing value leaves them as they were:
        // the last case expects REG_NONE and its own 16 back.
        DWORD type = REG_NONE;
        DWORD size = c.bufferSize;
        EXPECT_EQ(RegQueryValueEx(key, c.value, nullptr, &type, buffer, &size), c.result);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(size, c.size);
        if (!c.data.empty()) {
            EXPECT_EQ(std::vector<BYTE>(buffer, buffer + c.data.size()), c.data);
        }
    }
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueEx(key, u"LanguagePrefix", nullptr, nullptr, nullptr, &size), LONG(ERROR_SUCCESS));
    EXPECT_EQ(size, 8u);  // a size query without a buffer
    EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), LONG(ERROR_SUCCESS));  // a root with no keys yet
    RegCloseKey(key);
    RegCloseKey(parent);
}

// Runs a real helper program under device paths. The test framework builds a new fixture for each
// test, so each one gets its own device root and must install the program itself.
class ProcessCalls : public ::testing::Test {
protected:
    void Install(const std::string& devicePath) {
        const fs::path target = platform::ResolveDevicePath(devicePath);
        fs::create_directories(target.parent_path());
        // A link avoids copying the built binary. create_symlink throws when the target exists, so
        // a test can install a given path only once.
        fs::create_symlink(testsupport::BinDir() / "process-probe", target);
    }
    testsupport::DeviceRootFolder root_;
};

TEST_F(ProcessCalls, StartWaitAndExitCodes) {
    Install("\\Windows\\Probe.exe");
    PROCESS_INFORMATION pi;
    // CreateProcess takes a writable command line, hence a named string and data() instead of a
    // literal. With the program given separately, the line holds just the arguments, and the probe
    // ends with the number after "exit".
    std::u16string commandLine = u"exit 7";
    ASSERT_TRUE(CreateProcess(u"\\Windows\\Probe.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 7u);
    EXPECT_NE(pi.dwProcessId, 0u);
    // The thread and process handles are closed separately: closing the first leaves the second
    // usable, and the second close of hProcess fails.
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    EXPECT_FALSE(CloseHandle(pi.hProcess));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_FAILED);
    EXPECT_FALSE(GetExitCodeProcess(pi.hProcess, &code));

    // The program named by the command line's first word.
    std::u16string quoted = u"\"\\Windows\\Probe.exe\" exit 3";
    // Without a program name the quoted first word is taken as the program and the rest as its
    // arguments, so the exit code is 3.
    ASSERT_TRUE(CreateProcess(nullptr, quoted.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 3u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    // Clears the last error so that a code left by an earlier call cannot satisfy the check below.
    SetLastError(0);
    EXPECT_FALSE(CreateProcess(u"\\Windows\\Missing.exe", nullptr, nullptr, nullptr, FALSE, 0, nullptr, nullptr, nullptr, &pi));
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(ProcessCalls, ARunningProgramIsStillActive) {
    Install("\\Windows\\Probe.exe");
    const fs::path flag = root_ / "go";
    // The probe runs until the flag file appears, so the checks for a running program don't depend
    // on timing.
    std::u16string commandLine = app::Utf8ToUtf16("await-file " + flag.string());
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcess(u"\\Windows\\Probe.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              nullptr, &pi));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    // Creating the file is the signal; the temporary stream closes at the end of the statement.
    // Only then may the wait without a time-out start, or it would not return.
    std::ofstream(flag) << "";
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

// A program waited for without a time-out has the screen until it ends,
// also when it is killed; a wait with a time-out (a poll) hands nothing over.
TEST_F(ProcessCalls, TheScreenIsHandedToAWaitedProgramUntilItEnds) {
    Install("\\Windows\\Probe.exe");
    // The handover callback and the killer thread both touch the list, possibly at the same time,
    // so each takes this lock.
    std::mutex lock;
    std::vector<bool> handovers;
    app::SetScreenHandover([&](bool away) {
        std::lock_guard hold(lock);
        handovers.push_back(away);
    });
    // Nothing creates this file, so the program can end only by being killed.
    std::u16string commandLine = app::Utf8ToUtf16("await-file " + (root_ / "never").string());
    PROCESS_INFORMATION pi;
    ASSERT_TRUE(CreateProcess(u"\\Windows\\Probe.exe", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                              nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 10), WAIT_TIMEOUT);
    // The kill waits for the first handover to be recorded, which places it inside the unlimited
    // wait. Killing earlier could end the program before the screen was handed over.
    std::thread killer([&] {
        testsupport::WaitUntil([&] {
            std::lock_guard hold(lock);
            return !handovers.empty();
        });
        ::kill(pid_t(pi.dwProcessId), SIGKILL);
    });
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    killer.join();
    // The callback refers to local variables of this test, so it must be removed before they go
    // out of scope.
    app::SetScreenHandover(nullptr);
    EXPECT_EQ(handovers, (std::vector<bool>{true, false}));
    DWORD code = 0;
    ASSERT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    // A program ended by a signal reports 128 plus the signal number, here 128 + 9 = 137.
    EXPECT_EQ(code, 128u + SIGKILL);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
