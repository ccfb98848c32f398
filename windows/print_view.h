#pragma once
// The print copy on screen: only shown for the moment of printing.
#include <QWidget>

#include "platform/qt_print.h"
#include "platform/qt_view.h"

namespace tz {

class SheetWidget;
class Tfrm_print;
class Ui;

class PrintView : public QWidget, public ViewBase, public PagedView {
public:
    PrintView(Tfrm_print& frm, Ui& ui);

    QWidget* widget() override { return this; }
    void sync() override;
    // The chart on the page after the sheet.
    std::vector<PagePainter> extraPages() override;
    std::vector<PagePainter> documentPages() override;

    SheetWidget* sheet() const { return sheet_; }

private:
    Tfrm_print& frm_;
    SheetWidget* sheet_ = nullptr;
};

}  // namespace tz
