#pragma once
// The label model of the running editor, for every library that works on it
// without a window of its own at hand.
class VInterface;

// The label model of the current thread's main window, which must be an
// editor main window with its label-view control; null otherwise.
VInterface* GetEditorVInterface();
