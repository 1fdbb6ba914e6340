#pragma once
// Stand-ins for the upgrade programs that the setup library starts: the
// upgrade user interface Refitview, the progress program Refitwait and the
// boot-image tool keelwright. Each reads what it is to do from
// "\StandIns\<Name>.conf" under the device root (lines "key=value") and
// appends what it did to "\StandIns\<Name>.log" and its standard error.
//
// Refitview.conf:  close=stay|exit|refuse  what to do when asked to close
//                  (stay: confirm and step aside, then answer the next start
//                  confirmation; exit: confirm and end; refuse: do nothing)
//                  ack=yes|no     whether to acknowledge that start
//                  messages=none|echo  echo: answer each progress code with
//                  the same message code
//                  linger_ms=N    ends after N ms with nothing to do (60000)
// Refitwait.conf:  on_exit=exit|ignore   linger_ms=N
// keelwright.conf: exit=N         its exit code (0)
#include <filesystem>
#include <string>

namespace platform::upgrade_programs {

// Where the setup library finds the programs on the device.
inline constexpr const char* kRefitviewDevicePath = "/boot/Refitview.exe";
inline constexpr const char* kRefitwaitDevicePath = "\\Windows\\Refitwait.exe";
inline constexpr const char* kKeelwrightDevicePath = "\\Windows\\keelwright.exe";

// Links the built stand-ins from binDir in at their device paths of the
// current device root; false when a link cannot be made.
bool Provision(const std::filesystem::path& binDir);

// The settings file and the log of a stand-in ("Refitview", ...).
std::filesystem::path SettingsFile(const std::string& program);
std::filesystem::path LogFile(const std::string& program);

}  // namespace platform::upgrade_programs
