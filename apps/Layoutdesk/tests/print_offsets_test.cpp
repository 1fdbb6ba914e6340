// Printing with the current settings: the offsets of the printer settings
// move the label on the printed page in place of the label's own, which the
// label has again once the print is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ovcontrols/ov_settings.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/qpx_writer.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using layoutdesk_test::LayoutdeskTest;
using layoutdesk_test::RecordingDlg;

class PrintOffsets : public LayoutdeskTest {
protected:
    void TearDown() override {
        OrviaSettings()->m_fHorzLabelOffset = OrviaSettings()->m_fVertLabelOffset = 0.0f;
        LayoutdeskTest::TearDown();
    }
    // The left offset, in bytes of 8 dots, that each job's start gives the
    // printer, in the order of the jobs.
    std::vector<int> LeftOffsetsSent() const {
        const std::string data = link->PrintData();
        const std::string jobStart{qpx::kEscape, qpx::kCutMode};
        const std::string offset{qpx::kEscape, qpx::kLeftOffset};
        std::vector<int> offsets;
        for (auto at = data.find(jobStart); at != std::string::npos; at = data.find(jobStart, at + 1)) {
            const auto command = at + jobStart.size() + 2;
            if (data.compare(command, offset.size(), offset) == 0 && command + offset.size() < data.size())
                offsets.push_back(static_cast<unsigned char>(data[command + offset.size()]));
        }
        return offsets;
    }
};

TEST_F(PrintOffsets, TheSettingsOffsetsStandInForTheLabelsOwnWhilePrinting) {
    RecordingDlg& dlg = OpenOnATypedLabel();
    dlg.printLabels = true;
    VInterface& model = *GetEditorVInterface();
    // One copy of the label on screen, as the print popup leaves the list.
    model.InitPrintData();
    model.AddPrintData(CString(u"*CurrentLabel*"), 1, 1, 1, 0);
    // The label's own offset: 0.04 inch across, 12 dots at 300 dots an inch
    // (a byte and a half).
    model.SetLabelOffsets(nullptr, 40, 0);
    const auto ownOffsetKept = [&] {
        long x = -1, y = -1;
        model.GetLabelOffset(0, x, y);
        return x == 40 && y == 0;
    };

    // Without offsets in the printer settings the label prints at the
    // head's first dot.
    dlg.ExecuteEditorCommand(6, 0);
    EXPECT_TRUE(ownOffsetKept());
    // Half an inch across in the printer settings: 150 dots.
    OrviaSettings()->m_fHorzLabelOffset = 0.5f;
    dlg.ExecuteEditorCommand(6, 0);
    EXPECT_TRUE(ownOffsetKept());
    EXPECT_EQ(LeftOffsetsSent(), (std::vector<int>{0, 150 / 8}));
}

}  // namespace
