#pragma once
// The details sheet on paper as a PDF file shows it: the head as on screen,
// then the list with every name wrapped in its column, going on over further
// pages under its title row, then eggs, remarks and the footer. Nothing is cut.
#include <vector>

#include "platform/qt_print.h"

namespace tz {

class Sheet;
class SheetWidget;

// A4 pages; the widget's list, labels and memo give the look.
std::vector<PagePainter> sheetPaperPages(SheetWidget& widget, const Sheet& sheet);

}  // namespace tz
