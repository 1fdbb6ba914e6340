// The Wi-Fi network list page: rows in the controller's order with the
// current network first, the selected network's name, lock and signal, the
// Connect and Disconnect buttons, open networks joined at once, and the
// states in which the list is not usable.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/screen_surface.h"
#include "app/window_api.h"
#include "network_dialogs_fixture.h"
#include "ovcontrols/ov_list_box.h"
#include "ovdialogs/network_pages.h"

namespace {

using network_dialogs_test::NetworkDialogsTest;
using List = PanelNetworkWireless;
using Rows = std::vector<std::u16string>;

// The image a row carries while its network is the connected one. A row without an image reports
// -1.
constexpr int kConnectedMark = 5413;

class WirelessList : public NetworkDialogsTest {
protected:
    // Goes to the list page by its button, as a user would. The caller keeps the returned popup
    // for as long as it uses a page taken from it.
    std::unique_ptr<PopupSetupNetwork> OpenList() {
        auto popup = OpenSetup();
        Tap(*popup, PopupSetupNetwork::kWirelessButtonId);
        return popup;
    }
    // Reaches through the control on the page to the list box inside it. The page must be the list
    // page, as the result of the cast is used directly.
    static OVListBox& Box(CWnd& page) {
        auto* control = dynamic_cast<OVListBoxControl*>(CWnd::FromHandle(Find(page, List::kListId)));
        return *control->ListBox();
    }
    // Copies the rows into a plain vector, so that number, order and text are checked in one
    // comparison.
    static Rows RowsOf(CWnd& page) {
        Rows rows;
        const CStringArray& items = Box(page).Items();
        for (int i = 0; i < int(items.GetSize()); ++i) rows.push_back(items[i].Str());
        return rows;
    }
    // Rows are buttons with consecutive ids, so row 0 is the first button and row 4 is four ids
    // further on.
    void TapRow(CWnd& page, int row) { Tap(page, OVListBox::kFirstButtonId + row); }
    // The count covers everything recorded so far, including scans made while opening. Tests
    // therefore take it before an action and compare it afterwards.
    static int Scans() {
        const auto calls = Calls();
        return int(std::count(calls.begin(), calls.end(), "Scan"));
    }
    // Sets the three values that together describe a connected current network. Call it before
    // opening the list, so that the page is filled from them.
    void ConnectedTo(const char* ssid, const char* security) {
        Change("Wireless", "Current", ssid);
        Change("Wireless", "CurrentSecurity", security);
        Change("Wireless", "Connected", "1");
    }
};

TEST_F(WirelessList, TheConnectedCurrentNetworkComesFirstSelectedAndMarked) {
    ConnectedTo("Office", "WPA2 Personal");
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    // Without a current network in range the order is Guest, Office, Lab, Corp. Office moves to
    // the front, the rest keep their order, and "Others..." stays last.
    EXPECT_EQ(RowsOf(page), (Rows{u"Office", u"Guest", u"Lab", u"Corp", u"Others..."}));
    EXPECT_EQ(Box(page).SelectedIndex(), 0);
    EXPECT_EQ(Box(page).ItemImage(0), kConnectedMark);
    EXPECT_EQ(TextOf(page, List::kNameId), u"Office");
    EXPECT_TRUE(Visible(page, List::kLockId));
    // The image for a signal from 40 to 59, as in the table of the signal test below.
    EXPECT_EQ(ImageOf(page, List::kSignalId), 5398);
    EXPECT_TRUE(Visible(page, List::kDisconnectId));
    EXPECT_FALSE(Visible(page, List::kConnectId));
    EXPECT_TRUE(Checked(page, List::kEnabledId));
    EXPECT_TRUE(Visible(page, List::kRefreshId));

    // Another network: Connect instead of Disconnect; an open one has no lock.
    TapRow(page, 1);
    // Guest is row 1 here because Office has taken row 0.
    EXPECT_EQ(TextOf(page, List::kNameId), u"Guest");
    EXPECT_FALSE(Visible(page, List::kLockId));
    EXPECT_TRUE(Visible(page, List::kConnectId));
    EXPECT_FALSE(Visible(page, List::kDisconnectId));

    // Disconnect acts at once and scans again.
    TapRow(page, 0);
    // Taken just before the tap, so that only the scan caused by disconnecting is counted.
    const int scans = Scans();
    Tap(page, List::kDisconnectId);
    EXPECT_EQ(Setting("Wireless", "Connected"), "0");
    EXPECT_EQ(Scans(), scans + 1);
    EXPECT_EQ(Box(page).ItemImage(0), -1);
}

// The list's white, read from the screen down a column between its frame's
// left edge and the rows: it ends the same few pixels below the last row
// as it begins above the first.
TEST_F(WirelessList, TheListsWhiteEndsWithItsRows) {
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    // The screen must be fully painted before its pixels are read.
    screen.RunUntilIdle();
    const CRect rows(*app::ScreenRect(Box(page).m_hWnd));
    const CRect back(*app::ScreenRect(Find(page, List::kListBackgroundId)));
    // The column needs a gap between the frame and the rows. Without one it would not run beside
    // the rows, and the measurement below would mean nothing.
    ASSERT_GT(rows.left, back.left);
    // Halfway across the gap: with the frame at 100 and the rows at 108, the column is 104.
    const int x = back.left + (rows.left - back.left) / 2;
    // The colour is sampled beside the first row instead of being written down, so the test does
    // not depend on its exact value.
    const COLORREF white = app::Screen()->PixelAt(x, rows.top);
    // Both ends start at the top of the rows and walk outwards while the colour holds. In the end
    // top is the first white pixel and bottom is one past the last, the same convention as a
    // rectangle's edges.
    int top = rows.top, bottom = rows.top;
    while (top > 0 && app::Screen()->PixelAt(x, top - 1) == white) --top;
    while (bottom < app::Screen()->Height() && app::Screen()->PixelAt(x, bottom) == white) ++bottom;
    // With rows from 100 to 300 and white from 96 to 304, both margins are 4 and the test passes.
    EXPECT_EQ(bottom - rows.bottom, rows.top - top)
        << "the white runs from " << top << " to " << bottom << " round rows from " << rows.top << " to "
        << rows.bottom;
}

TEST_F(WirelessList, ACurrentNetworkOutOfRangeMarksAndSelectsNoRow) {
    // A network that is current and connected but not among the scanned ones.
    ConnectedTo("Elsewhere", "None");
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    EXPECT_EQ(RowsOf(page), (Rows{u"Guest", u"Office", u"Lab", u"Corp", u"Others..."}));
    // With nothing selected there is no network to act on, so neither button shows.
    EXPECT_EQ(Box(page).SelectedIndex(), -1);
    EXPECT_EQ(Box(page).ItemImage(0), -1);
    EXPECT_FALSE(Visible(page, List::kConnectId));
    EXPECT_FALSE(Visible(page, List::kDisconnectId));
}

TEST_F(WirelessList, TheSignalImageStepsEvery20Points) {
    // Both sides of each step are tried. The image is 5396 plus the signal divided by 20, rounded
    // down: 59 gives 5398 and 60 gives 5399. A signal of 100 would come to 5401 but stays at the
    // last image, 5400.
    const struct {
        int signal;
        int image;
    } cases[] = {{0, 5396},  {19, 5396}, {20, 5397}, {39, 5397}, {40, 5398},
                 {59, 5398}, {60, 5399}, {79, 5399}, {80, 5400}, {100, 5400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signal);
        World(network_dialogs_test::kWorld);
        Change("Network.Guest", "Signal", std::to_string(c.signal));
        auto popup = OpenList();
        CWnd& page = Page(*popup);
        TapRow(page, 0);
        // Stops the test if row 0 is not the network whose signal was changed, as the image would
        // then say nothing about it.
        ASSERT_EQ(TextOf(page, List::kNameId), u"Guest");
        EXPECT_EQ(ImageOf(page, List::kSignalId), c.image);
        Tap(*popup, IDCANCEL);
    }
}

TEST_F(WirelessList, AnOpenNetworkIsJoinedAtOnceAndTheListScannedAgain) {
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    TapRow(page, 0);
    hostlayer::NetworkCalls().Clear();
    Tap(page, List::kConnectId);
    // The complete list of calls: no password is set for an open network, and the scan comes only
    // after the connection is made.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SwitchMode(2)", "Connect(Guest) = true", "Scan"}));
    EXPECT_EQ(Setting("Wireless", "Current"), "Guest");
    EXPECT_EQ(Box(page).SelectedIndex(), 0);
    EXPECT_EQ(Box(page).ItemImage(0), kConnectedMark);
    EXPECT_TRUE(Visible(page, List::kDisconnectId));
}

TEST_F(WirelessList, AnOpenNetworkThatFailsIsReportedAndNotScannedAgain) {
    Change("Network.Guest", "Fails", "1");
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    TapRow(page, 0);
    // Opening the list may already have scanned, so the count from before the tap is the one to
    // hold.
    const int scans = Scans();
    Nested(ConnectFailure());
    Tap(page, List::kConnectId);
    ExpectNestedDone();
    EXPECT_EQ(Scans(), scans);
}

TEST_F(WirelessList, NothingInRangeLeavesOthersAloneWhichOpensTheJoinPopup) {
    // Replaces the whole world with one that has Wi-Fi present and on but lists no networks.
    World(R"([Printer]
NetworkConfiguration=1
[Wireless]
Present=1
Enabled=1
)");
    auto popup = OpenList();
    CWnd& page = Page(*popup);
    EXPECT_EQ(RowsOf(page), Rows{u"Others..."});
    const int scans = Scans();
    // Waits for the join popup, checks its title text and cancels it.
    Nested({display::steps::TextIs(7038, u"Other Network"), display::steps::TapOn(IDCANCEL)});
    // Tapping this row opens the popup at once, with no tap on Connect.
    TapRow(page, 0);
    // Shows that the popup really opened and used up its steps. The next check shows that its text
    // matched.
    EXPECT_TRUE(screen.Finished());
    EXPECT_EQ(screen.Failures(), std::vector<std::string>{});
    // A cancelled popup scans nothing.
    EXPECT_EQ(Scans(), scans);
    // The row does not stay selected once its popup is cancelled.
    EXPECT_EQ(Box(page).SelectedIndex(), -1);
}

TEST_F(WirelessList, OffOrInWiFiDirectTheListIsEmptyAndDisabled) {
    // The two cases differ only in the box: Wi-Fi Direct leaves it checked, since Wi-Fi itself is
    // still on, while the list is just as unusable.
    const struct {
        const char* name;
        const char* enabled;
        const char* mode;
        bool boxChecked;
    } cases[] = {{"Wi-Fi off", "0", "2", false}, {"Wi-Fi Direct", "1", "1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World(network_dialogs_test::kWorld);
        Change("Wireless", "Enabled", c.enabled);
        Change("Wireless", "Mode", c.mode);
        auto popup = OpenList();
        CWnd& page = Page(*popup);
        EXPECT_EQ(Checked(page, List::kEnabledId), c.boxChecked);
        EXPECT_FALSE(Visible(page, List::kRefreshId));
        // Not even "Others..." is left, unlike the list with nothing in range.
        EXPECT_EQ(RowsOf(page), Rows{});
        EXPECT_FALSE(Box(page).Enabled());
        EXPECT_FALSE(Visible(page, List::kConnectId));
        EXPECT_FALSE(Visible(page, List::kDisconnectId));
        Tap(*popup, IDCANCEL);
    }
}

}  // namespace
