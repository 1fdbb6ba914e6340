#include "ovdialogs/editor_commands.h"

IMPLEMENT_DYNAMIC(CEditorCommands, CObject)

CEditorCommands& CEditorCommands::operator=(const CEditorCommands& other) {
    if (this == &other) return *this;
    RemoveAll();
    for (int i = 0; i < other.GetCount(); ++i) Add(other[i]);
    return *this;
}
