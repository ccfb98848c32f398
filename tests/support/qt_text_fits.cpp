#include "tests/support/qt_text_fits.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace tz::test {
namespace {

QString nameOf(const QObject& object) {
    // Qt's own parts (a tab widget's bar) go by the name of the control they serve.
    if (object.objectName().startsWith("qt_") && object.parent()) return nameOf(*object.parent());
    return object.objectName().isEmpty() ? QString(object.metaObject()->className())
                                         : object.objectName();
}

// A label's text as it is drawn: rich text and word-wrapped labels lay out
// themselves, the rest must fit on one line from the label's left edge.
void checkLabel(const QLabel& label, QStringList& misfits) {
    if (label.text().isEmpty() || label.wordWrap() || label.textFormat() == Qt::RichText) return;
    const QFontMetrics metrics = label.fontMetrics();
    int width = 0;
    for (const QString& line : label.text().split('\n'))
        width = std::max(width, metrics.horizontalAdvance(line));
    const int lines = int(label.text().count('\n')) + 1;
    const QRect text(label.pos(), QSize(width, metrics.height() * lines));
    const QWidget* parent = label.parentWidget();
    if (!parent) return;
    if (text.right() >= parent->width() - 1) misfits << nameOf(label) + " past its box";
    for (const QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &label || other->isHidden()) continue;
        // A picture under the texts (a window's header) is meant to be written on.
        if (auto* picture = qobject_cast<const QLabel*>(other);
            picture && !picture->pixmap().isNull())
            continue;
        const QRect common = text.intersected(other->geometry());
        // A pixel row shared with the control below is the layout's, not the text's.
        if (common.width() > 0 && common.height() > 2)
            misfits << nameOf(label) + " runs into " + nameOf(*other);
    }
}

void checkButton(const QAbstractButton& button, QStringList& misfits) {
    if (button.text().isEmpty()) return;  // a picture button
    // A push button's size hint has a floor of its own; its text needs the
    // frame and a little air either side. A check box needs its mark as well.
    const int needed = qobject_cast<const QPushButton*>(&button)
                           ? button.fontMetrics().horizontalAdvance(button.text()) + 12
                           : button.sizeHint().width();
    if (needed > button.width()) misfits << nameOf(button) + " text";
}

void checkGroupBox(const QGroupBox& box, QStringList& misfits) {
    // The title starts 8 px in; as much room is left before the frame's corner.
    const int needed = 8 + box.fontMetrics().horizontalAdvance(box.title()) + 8;
    if (!box.title().isEmpty() && needed > box.width()) misfits << nameOf(box) + " title";
}

void checkTabs(const QTabBar& bar, QStringList& misfits) {
    for (int i = 0; i < bar.count(); ++i) {
        // A tab elided or scrolled is narrower than its text asks for.
        const int needed = bar.fontMetrics().horizontalAdvance(bar.tabText(i));
        if (needed > bar.tabRect(i).width() || bar.tabRect(i).right() > bar.width())
            misfits << nameOf(bar) + " tab " + bar.tabText(i);
    }
}

void checkMenuBar(const QMenuBar& bar, QStringList& misfits) {
    // Titles that do not fit move into the bar's overflow button, out of sight.
    for (QAction* action : bar.actions()) {
        const QRect place = bar.actionGeometry(action);
        if (place.isEmpty() || place.right() >= bar.width())
            misfits << nameOf(bar) + " menu " + action->text();
    }
}

void checkColumns(const QHeaderView& header, const QAbstractItemModel& model,
                  QStringList& misfits) {
    const int margin =
        2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header) + 4;
    for (int c = 0; c < header.count(); ++c) {
        if (header.isSectionHidden(c)) continue;
        const QString title = model.headerData(c, Qt::Horizontal).toString();
        int width = 0;
        for (const QString& line : title.split('\n'))
            width = std::max(width, header.fontMetrics().horizontalAdvance(line));
        if (width + margin > header.sectionSize(c)) misfits << "column " + title;
    }
}

}  // namespace

void addLanguageRows() {
    QTest::addColumn<bool>("english");
    QTest::newRow("German") << false;
    QTest::newRow("English") << true;
}

QStringList textMisfits(const QWidget& window) {
    QStringList misfits;
    for (const QLabel* label : window.findChildren<QLabel*>()) checkLabel(*label, misfits);
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // The tab bar's scroll arrows and a header's corner are not texts of the window.
        if (qobject_cast<const QTabBar*>(button->parentWidget())) continue;
        checkButton(*button, misfits);
    }
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) checkGroupBox(*box, misfits);
    for (const QTabBar* bar : window.findChildren<QTabBar*>()) checkTabs(*bar, misfits);
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>()) checkMenuBar(*bar, misfits);
    for (const QTableView* table : window.findChildren<QTableView*>())
        if (table->model() && table->horizontalHeader()->isVisibleTo(table))
            checkColumns(*table->horizontalHeader(), *table->model(), misfits);
    for (const QTreeView* tree : window.findChildren<QTreeView*>())
        if (tree->model() && !tree->isHeaderHidden())
            checkColumns(*tree->header(), *tree->model(), misfits);
    return misfits;
}

}  // namespace tz::test
