#pragma once
// The label offsets a print uses: the settings' offsets (inches) in the
// label model's thousandths of an inch; a set offset counts from the
// printable edge, so the printer's unprintable margin is added to it.
//
//   const CPoint offsets = PrintOffsetsFromSettings(*model);
//   model->SetLabelOffsets(nullptr, offsets.x, offsets.y);
#include "app/cpoint.h"

class VInterface;

CPoint PrintOffsetsFromSettings(const VInterface& model);
