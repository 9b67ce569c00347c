#pragma once

#include "SampleQueue.h"
#include "framework/BandedGridView.h"
#include "framework/C_Single_Form.h"

// A queue screen as the console builds one: a banded grid with a fixed legend band, footer
// summaries and text colours by the kind of entry.
class SampleQueueForm : public TCF_Single_Form7 {
public:
    SampleQueueForm();

    SampleQueue queue;
    framework::BandedGridView *grid;
    framework::ToolButton *B_Iniciar;
};

// Text colour of a queue row by its kind, as the console draws it.
QColor kindColour(const QString &kind);
