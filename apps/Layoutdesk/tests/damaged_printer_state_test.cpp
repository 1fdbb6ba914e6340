// The label editor starting on a printer state file whose label facts are
// damaged (the head, its resolution, the margins, the supply's length, the
// label limits at the extremes of 32- and 64-bit numbers): the sanitizers
// watch the start, and the label typed on the home page is one the head can
// print, its text large enough to read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>

#include "hostlayer/printer_state.h"
#include "oveditor/get_editor_vinterface.h"
#include "renderbase/view_transform.h"
#include "renderbase/vinterface.h"
#include "ui_test_support/layoutdesk_fixture.h"

namespace {

using hostlayer::PrinterState;
using layoutdesk_test::LayoutdeskTest;

class DamagedPrinterState : public LayoutdeskTest {
protected:
    void Close() {
        main->DestroyWindow();
        screen.RunUntilIdle();
        theApp.m_pMainWnd = nullptr;
        main.reset();
    }
};

TEST_F(DamagedPrinterState, TheEditorStartsOnExtremeLabelFactsWithALabelTheHeadCanPrint) {
    using Change = std::function<void(PrinterState&, std::int64_t)>;
    const struct {
        const char* field;
        Change change;
    } fields[] = {
        {"[Printer] RasterWidth", [](PrinterState& s, std::int64_t v) { s.rasterWidth = v; }},
        {"[Printer] DPI", [](PrinterState& s, std::int64_t v) { s.dpi = v; }},
        {"[Limits] Margins",
         [](PrinterState& s, std::int64_t v) {
             const std::string one = std::to_string(v);
             s.margins = one + "," + one + "," + one + "," + one;
         }},
        {"[Supplies] LabelLength of die-cut labels",
         [](PrinterState& s, std::int64_t v) {
             s.supplyDieCut = 1;
             s.supplyLabelLength = v;
         }},
        {"[Limits] MinLabelLength", [](PrinterState& s, std::int64_t v) { s.minLabelLength = double(v); }},
        {"[Limits] MaxLabelLength", [](PrinterState& s, std::int64_t v) { s.maxLabelLength = double(v); }},
        {"[Limits] MinLabelWidth", [](PrinterState& s, std::int64_t v) { s.minLabelWidth = double(v); }},
        {"[Limits] MaxLabelWidth", [](PrinterState& s, std::int64_t v) { s.maxLabelWidth = double(v); }},
    };
    const std::int64_t extremes[] = {0,
                                     -1,
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};
    for (const auto& field : fields) {
        for (const std::int64_t extreme : extremes) {
            SCOPED_TRACE(std::string(field.field) + " = " + std::to_string(extreme));
            link->SetValues([&](PrinterState& s) {
                s = PrinterState{};
                field.change(s, extreme);
            });
            OpenOnATypedLabel();
            VInterface* model = GetEditorVInterface();
            ASSERT_NE(model, nullptr);
            float along = 0.0f, across = 0.0f, pageWidth = 0.0f;
            DWORD dataWord = 0;
            int continuous = 0, fixedLength = 0;
            model->GetLabelData(along, across, pageWidth, dataWord, continuous, fixedLength);
            // A label of a head of at most 16 inches and at most 1000 inches long.
            EXPECT_GT(along, 0.0f);
            EXPECT_LE(along, 1000.0f);
            EXPECT_GT(across, 0.0f);
            EXPECT_LE(across, 16.0f);
            // The typed text: taller than the smallest size the text panel offers (4 points).
            ASSERT_NE(model->GetHeadObject(), nullptr);
            const CRect text = model->GetObjectBoundingRectWithPen(model->GetHeadObject(), 0);
            EXPECT_GE(std::abs(text.Height()) * 72 / renderbase::kUnitsPerInch, 4);
            Close();
        }
    }
}

}  // namespace
