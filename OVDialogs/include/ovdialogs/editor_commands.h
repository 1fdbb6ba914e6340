#pragma once
// CEditorCommands: an ordered list of program commands, each a copy owned
// by the list; the launcher's label types are two of them.
//
//   CEditorCommands commands;
//   commands.Add(command);
//   CProgramCommand first = commands[0];   // a copy
//
// An index outside the list is the caller's fault: the framework's array
// check throws.
#include "app/carray.h"
#include "app/cobject.h"
#include "oveditor/program_command.h"

class OVCommandButton;

// A label type's name wider than its button goes on two lines, broken at
// the space that leaves the narrower of them; a name without a space stays
// as it is.
void FitCommandButtonText(OVCommandButton& button);

class CEditorCommands : public CObject {
    DECLARE_DYNAMIC(CEditorCommands)
public:
    CEditorCommands() = default;
    CEditorCommands(const CEditorCommands& other) { *this = other; }
    ~CEditorCommands() override = default;

    int GetCount() const { return int(commands_.GetCount()); }
    void Add(const CProgramCommand& command) { commands_.Add(command); }
    // Before the entry at `index`; an index past the end first grows the
    // list with default entries.
    void InsertAt(int index, const CProgramCommand& command) { commands_.InsertAt(index, command); }
    void RemoveAt(int index, int count) { commands_.RemoveAt(index, count); }
    CProgramCommand operator[](int index) const { return commands_.GetAt(index); }
    void RemoveAll() { commands_.RemoveAll(); }
    CEditorCommands& operator=(const CEditorCommands& other);

    // Dresses the button as entry `index`: its three faces (by resource id,
    // else by file; neither leaves the face), its text and a copy of the
    // command. False for an index past the end, which leaves the button
    // alone. With `show` the button shows exactly when it was dressed.
    bool SetCommandButton(int index, OVCommandButton& button, bool show) const;

private:
    CArray<CProgramCommand> commands_;
};
