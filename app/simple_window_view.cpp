/*
 * Builds a fixed-size white dialog window and takes its title from a callback, which sync() asks
 * again on each call.
 */
#include "app/simple_window_view.h"

#include "platform/qt_ui.h"

namespace tz {

SimpleWindowView::SimpleWindowView(const char* objectName, std::function<std::string()> caption,
                                   QSize size)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      caption_(std::move(caption)) {
    initResources();
    setObjectName(objectName);
    setFixedSize(size);
    setFont(QFont("Tahoma", 8));
    setWindowIcon(QIcon(":/icon.svg"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // Sets the first title during construction; with an empty caption_ the title stays as it is.
    sync();
}

void SimpleWindowView::sync() {
    if (caption_) setWindowTitle(QString::fromStdString(caption_()));
}

}  // namespace tz
