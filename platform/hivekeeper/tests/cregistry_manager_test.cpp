// The registry manager's values under its main key, checked in the
// registry file and through the framework's own registry calls.
#include <gtest/gtest.h>

#include "app/registry.h"
#include "hivekeeper/cregistry_manager.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace cregistry_manager_test {

using namespace testsupport;

TEST(CRegistryManager, ValuesLiveUnderTheMainKey) {
    DeviceRootFolder root("hive");
    CRegistryManager registry(CString("Software\\QNT"));
    ASSERT_TRUE(registry.SetRegistryString(CString(""), CString("APPLaunch"), CString(u"\\Windows\\Layoutdesk.exe")));
    registry.SetMainKey(CString("Software\\QNT\\SysSetup"));
    // Nothing has created OnLineSetup yet, so the 0 is the default passed in.
    EXPECT_EQ(registry.GetRegistryInt(CString("OnLineSetup"), CString("ConnectionType"), 0), 0);

    // The framework's registry calls see what the manager wrote, and the other way round.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\SysSetup\\OnLineSetup", 0, nullptr, 0, 0, nullptr,
                             &key, nullptr),
              0);
    const DWORD kind = 2;
    RegSetValueEx(key, u"ConnectionType", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&kind), 4);
    RegCloseKey(key);
    // Key and value names are matched ignoring case, and the 2 differs from the default 0, so it
    // can only come from the stored value.
    EXPECT_EQ(registry.GetRegistryInt(CString("onlinesetup"), CString("connectiontype"), 0), 2);
    // The value exists but is a DWORD; asking for it as a string gives the default, not "2".
    EXPECT_EQ(registry.GetRegistryString(CString("OnLineSetup"), CString("ConnectionType"), CString("x")), CString("x"));

    // SetMainKey only changes where later calls look, so the string written under the first main
    // key is found again.
    registry.SetMainKey(CString("Software\\QNT"));
    EXPECT_EQ(registry.GetRegistryString(CString(""), CString("applaunch"), CString()),
              CString(u"\\Windows\\Layoutdesk.exe"));
    EXPECT_EQ(registry.GetRegistryString(CString("TextPrefs"), CString("Font"), CString("Arial")), CString("Arial"));

    // The parameter block: 255 bytes of a longer buffer.
    std::vector<BYTE> block(300);
    // Multiplying by 7 modulo 256 gives the first 256 bytes distinct values (byte 37 is 259 - 256
    // = 3), so a shifted or repeated copy would fail the comparison.
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<BYTE>(i * 7);
    ASSERT_TRUE(registry.SetRegistryBytes(CString("QPX"), CString("data"), block.data(), 255));
    EXPECT_TRUE(registry.SaveRegistry());
    ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\QNT\\QPX", 0, 0, &key), 0);
    // Larger than both the block and the 255 bytes stored, so the size returned shows the stored
    // length and is not cut by the buffer.
    std::vector<BYTE> read(400);
    DWORD size = static_cast<DWORD>(read.size()), type = 0;
    ASSERT_EQ(RegQueryValueEx(key, u"data", nullptr, &type, read.data(), &size), 0);
    RegCloseKey(key);
    EXPECT_EQ(type, REG_BINARY);
    ASSERT_EQ(size, 255u);
    EXPECT_TRUE(std::equal(block.begin(), block.begin() + 255, read.begin()));
}

}  // namespace cregistry_manager_test
