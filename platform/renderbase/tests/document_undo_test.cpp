// The document's undo steps as the editor marks the person's actions: what
// one action changes undoes at once, a run of typing is one step, what the
// program changes on its own is a step of its own, and a step that changed
// nothing is none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "renderbase/document.h"
#include "renderbase/draw_objects.h"

namespace {

using renderbase::Document;
using Action = Document::Action;

// Plays a script on the document, one letter an operation:
//   N T C  an action begins (new, typing, carrying on the one before)
//   E      the action ends
//   c      a change: its undo step, then an object added
//   d      a change: its undo step, then the last object deleted
//   r      an undo step recorded, and nothing changed
//   x      the step just recorded dropped
//   o      a new label opened
//   u      one undo
void Play(Document& document, const std::string& script) {
    for (const char op : script) {
        switch (op) {
            case 'N': document.BeginAction(Action::kNew); break;
            case 'T': document.BeginAction(Action::kTyping); break;
            case 'C': document.BeginAction(Action::kContinue); break;
            case 'E': document.EndAction(); break;
            case 'c':
                document.RecordUndo();
                document.Current().Add(renderbase::MakeObject(kTextObjectType, document.NextFreeObjectId(),
                                                              CRect(0, 0, 100, 100)));
                break;
            case 'd':
                document.RecordUndo();
                document.DeleteObject(document.Current().Objects().back().get());
                break;
            case 'r': document.RecordUndo(); break;
            case 'x': document.RemoveLastUndo(); break;
            case 'o': document.ReplaceCurrent(renderbase::Label()); break;
            case 'u': document.Undo(); break;
            default: FAIL() << "no operation " << op;
        }
    }
}

// The objects on the label after each Undo, as long as there is one.
std::vector<std::size_t> ObjectsAfterEachUndo(Document& document) {
    std::vector<std::size_t> counts;
    while (document.CanUndo() && counts.size() < 10) {
        EXPECT_TRUE(document.Undo());
        counts.push_back(document.Current().Objects().size());
    }
    EXPECT_FALSE(document.Undo());
    return counts;
}

TEST(DocumentUndo, StepsFollowThePersonsActions) {
    const struct {
        const char* name;
        const char* script;
        std::vector<std::size_t> afterEachUndo;
    } cases[] = {
        {"outside any action each change is a step", "cc", {1, 0}},
        {"one action undoes at once", "NcccE", {0}},
        {"a run of typing is one step", "TcETcETcE", {0}},
        {"a press ends the run of typing", "TcENcETcE", {2, 1, 0}},
        {"a release and a posted command carry on the action", "NcECcECcE", {0}},
        {"a typing action after a press starts a step", "NcETcE", {1, 0}},
        {"the taps in a popup the action opened are part of it", "NcNcEcNcEE", {0}},
        {"an action that changes nothing leaves no step", "NcENrE", {0}},
        {"a change the program makes later on its own is its own step", "NcEc", {1, 0}},
        {"a step of the program's own that changed nothing is none", "NcEr", {0}},
        {"the step just recorded is dropped", "ccx", {0}},
        {"in an action, the dropped first step leaves the rest as the step", "NcxcE", {1}},
        {"in an action, a change after its first recorded no step to drop", "NccxE", {0}},
        {"a label opened in an action starts its history", "cNocE", {}},
        {"what an action changes after an undo is part of the undo", "NcENcENucE", {0}},
        {"an action that takes away what it added leaves no step", "cNcdE", {0}},
        {"what an action changes after an undo can bring back the step before", "ccNudE", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document document;
        Play(document, c.script);
        EXPECT_EQ(ObjectsAfterEachUndo(document), c.afterEachUndo);
    }
}

// Undo is offered while a step is kept, inside an action too: there the
// action's end decides whether its step stays.
TEST(DocumentUndo, CanUndoWhileAStepIsKept) {
    const struct {
        const char* name;
        const char* script;
        bool canUndo;
    } cases[] = {
        {"a new document", "", false},
        {"a change", "c", true},
        {"in an action, a step recorded before its change", "Nr", true},
        {"an action that changed nothing, once it has ended", "NrE", false},
        {"an action whose change stays", "NcE", true},
        {"the last step undone", "cu", false},
        {"the only step dropped", "cx", false},
        {"a label opened", "co", false},
        {"in an action that opened a label, a change after it", "NocE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document document;
        Play(document, c.script);
        EXPECT_EQ(document.CanUndo(), c.canUndo);
    }
}

// The history keeps its last steps, also when an action ends past them.
TEST(DocumentUndo, KeepsTheLastFiftySteps) {
    Document document;
    for (int step = 0; step < 60; ++step) Play(document, step % 2 ? "NcE" : "c");
    const std::vector<std::size_t> counts = [&] {
        std::vector<std::size_t> all;
        while (document.Undo()) all.push_back(document.Current().Objects().size());
        return all;
    }();
    ASSERT_EQ(counts.size(), 50u);
    EXPECT_EQ(counts.front(), 59u);
    EXPECT_EQ(counts.back(), 10u);
}

}  // namespace
