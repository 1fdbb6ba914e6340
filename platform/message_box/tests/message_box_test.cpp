/*
 * Shows three boxes under a device root of the test's own, then reads the log back, which checks
 * the answers, the field order and that records are appended in call order.
 */
#include <gtest/gtest.h>

#include "platform/device_root.h"
#include "platform/message_box.h"
#include "testsupport/files.h"
#include "testsupport/temp_folder.h"

namespace message_box_test {

using namespace testsupport;
using namespace platform::message_box;

TEST(MessageBoxTest, EachBoxIsRecordedOnOneLineAndAnsweredAtOnce) {
    DeviceRootFolder root("message-box");
    EXPECT_EQ(Show(nullptr, "Error: Unable to warm boot device. Please cycle power.", "Upgrade Install", kOk), kIdOk);
    EXPECT_EQ(Show(nullptr, "two\nlines", "Ask", kYesNo), kIdYes);
    // Empty texts still leave both separators, and OK/Cancel is answered like a plain OK.
    EXPECT_EQ(Show(nullptr, "", "", kOkCancel), kIdOk);
    EXPECT_EQ(ReadLines(root.path() / "System" / "MessageBoxes.log"),
              (std::vector<std::string>{
                  "Upgrade Install | Error: Unable to warm boot device. Please cycle power. | OK",
                  "Ask | two lines | Yes No",
                  " |  | OK Cancel",
              }));
}

}  // namespace message_box_test
