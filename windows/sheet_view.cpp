/*
 * Shows a Sheet as child widgets at the positions the sheet has worked out. The constructor
 * creates the children once and ends with a sync; later calls of sync copy the current texts,
 * geometry and values over, and nothing flows back to the sheet. Labels are found by object name,
 * so the names used in the constructor, in labelsOf and in alignHeadLines have to agree. TabLabel
 * measures and paints its own text, which lets the report's head lines share one column for what
 * follows their tabs.
 */
#include "windows/sheet_view.h"

#include <QFrame>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSvgRenderer>
#include <QTableWidget>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/qt_widgets.h"
#include "windows/sheet.h"

namespace tz {

namespace {

// The pointers lead into the sheet itself and hold only while it lives. A name here that the
// constructor hasn't added makes labels_.at throw in syncLabel, so a new label has to go into both
// places.
std::vector<std::pair<const char*, const Label*>> labelsOf(const Sheet& s) {
    return {{"Label1", &s.Label1},
            {"lbl_mixname", &s.lbl_mixname},
            {"lbl_datum", &s.lbl_datum},
            {"lbl_mixpreis", &s.lbl_mixpreis},
            {"lbl_boiliepreis", &s.lbl_boiliepreis},
            {"lbl_menge", &s.lbl_menge},
            {"lbl_kilo_1", &s.lbl_kilo_1},
            {"lbl_kilo", &s.lbl_kilo},
            {"lbl_kilo_2", &s.lbl_kilo_2},
            {"lbl_eier_txt", &s.lbl_eier_txt},
            {"lbl_eier", &s.lbl_eier},
            {"lbl_bemerkungen", &s.lbl_bemerkungen},
            {"lbl_rechte", &s.lbl_rechte},
            {"lbl_unten", &s.lbl_unten},
            {"lbl_drucken", &s.lbl_drucken},
            {s.headingName(), &s.lbl_ei},
            {"Label5", &s.Label5},
            {"Label6", &s.Label6},
            {"Label7", &s.Label7},
            {"Label8", &s.Label8}};
}

QPixmap logoPixmap(int size, qreal ratio) {
    QSvgRenderer renderer(QStringLiteral(":/logo.svg"));
    // An unreadable logo gives a null pixmap, which leaves the picture blank.
    if (!renderer.isValid()) return {};
    // Allocated in device pixels but painted in logical ones: size 121 at ratio 2 gives 242 x 242
    // pixels, still shown as 121 x 121.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return pixmap;
}

// "Mixpreis\t\t: 3,45- €" -> "Mixpreis" and ": 3,45- €".
std::pair<QString, QString> splitAtTabs(const QString& text) {
    // Only the first run of tabs splits the text; later tabs stay in the second part. Without a
    // tab the whole text is the label and the field is empty.
    const qsizetype tab = text.indexOf('\t');
    if (tab < 0) return {text, QString()};
    qsizetype field = tab;
    while (field < text.size() && text[field] == '\t') ++field;
    return {text.left(tab), text.mid(field)};
}

}  // namespace

int TabLabel::tabStop() const { return 8 * fontMetrics().averageCharWidth(); }

void TabLabel::setFieldColumn(int x) {
    if (fieldColumn_ == x) return;
    fieldColumn_ = x;
    updateGeometry();
    update();
}

int TabLabel::labelPartWidth(const QString& line) const {
    return fontMetrics().horizontalAdvance(splitAtTabs(line).first);
}

// A column alone isn't enough: alignHeadLines also sets it on lines without a tab, and those are
// drawn as plain text.
bool TabLabel::hasField() const { return fieldColumn_ > 0 && text().contains('\t'); }

QSize TabLabel::sizeHint() const {
    const int height = fontMetrics().height();
    if (hasField()) {
        const int width =
            fieldColumn_ + fontMetrics().horizontalAdvance(splitAtTabs(text()).second);
        return {width + 1, height};
    }
    const QRect r = fontMetrics().boundingRect(QRect(), Qt::TextExpandTabs, text(), tabStop());
    // An empty caption may measure no height, so the label keeps at least one line's.
    return {r.width() + 1, std::max(r.height(), height)};
}

void TabLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // This replaces QLabel's own painting, so the colour has to be fetched from the palette; that
    // is how the blue of lbl_drucken gets through.
    painter.setPen(palette().color(foregroundRole()));
    QTextOption option(alignment());
    option.setTabStopDistance(tabStop());
    option.setWrapMode(QTextOption::NoWrap);
    if (hasField()) {
        const auto [label, field] = splitAtTabs(text());
        painter.drawText(QRectF(rect()), label, option);
        painter.drawText(QRectF(rect()).adjusted(fieldColumn_, 0, 0, 0), field, option);
        return;
    }
    painter.drawText(QRectF(rect()), text(), option);
}

SheetWidget::SheetWidget(Sheet& sheet, QWidget* parent) : QWidget(parent), sheet_(sheet) {
    setObjectName(sheet.isPrintCopy() ? "sheet_print" : "sheet_calc");
    // Font and palette are set before the children are made, because addLabel builds its bold
    // fonts on what the label has inherited by then.
    setFont(QFont("Tahoma", 8));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);

    image_ = new QLabel(this);
    image_->setObjectName("Image1");

    addLabel("Label1", true);
    for (const char* name :
         {"lbl_mixname", "lbl_datum", "lbl_mixpreis", "lbl_boiliepreis", "lbl_menge", "lbl_kilo_1",
          "lbl_kilo_2", "lbl_rechte", "lbl_unten", "Label5", "Label6", "Label7", "Label8"})
        addLabel(name);
    addLabel(sheet.headingName());
    addLabel("lbl_kilo", true)->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    addLabel("lbl_eier_txt", true);
    addLabel("lbl_eier", true);
    QLabel* remarks = addLabel("lbl_bemerkungen");
    QFont underlined = remarks->font();
    underlined.setUnderline(true);
    remarks->setFont(underlined);
    QLabel* print = addLabel("lbl_drucken");
    print->setFont(underlined);
    QPalette blue = print->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    print->setPalette(blue);

    list_ = new QTableWidget(0, 4, this);
    list_->setObjectName("ListView1");
    list_->setShowGrid(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->verticalHeader()->hide();
    // Keeps rows at their fixed height on screen, where long names are cut; the paper pages wrap
    // them instead.
    list_->setWordWrap(false);
    // The list's height formula holds a header and one line per grid row.
    const int rowHeight = sheet.isPrintCopy() ? 14 : 17;
    list_->verticalHeader()->setMinimumSectionSize(rowHeight);
    list_->verticalHeader()->setDefaultSectionSize(rowHeight);
    QHeaderView* header = list_->horizontalHeader();
    header->setFixedHeight(sheet.isPrintCopy() ? 19 : 25);
    // Column widths are set only in this constructor, not in syncList. The paper pages draw their
    // titles from this header and their cells from the sheet's widths, so the two have to stay
    // equal.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    QStringList titles;
    for (int c = 0; c < 4; ++c) {
        titles << QString::fromUtf8(sheet.ListView1.columnTitles[static_cast<size_t>(c)]);
    }
    list_->setHorizontalHeaderLabels(titles);
    for (int c = 0; c < 4; ++c)
        list_->setColumnWidth(c, sheet.ListView1.columnWidths[static_cast<size_t>(c)]);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName("memo_bemerkungen");
    memo_->setReadOnly(true);
    // addTailPieces draws this raised one-pixel frame by hand on paper, so a change here needs one
    // there.
    memo_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    memo_->setLineWidth(1);
    memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->document()->setDocumentMargin(2);
    memo_->setFocusPolicy(Qt::NoFocus);

    line1_ = new QFrame(this);
    line1_->setObjectName("line1");
    line2_ = new QFrame(this);
    line2_->setObjectName("line2");
    for (QFrame* line : {line1_, line2_}) {
        // A box with one-pixel sides fills a 2-pixel width completely and looks like a solid rule.
        line->setFrameStyle(QFrame::Box | QFrame::Plain);
        line->setLineWidth(1);
    }

    // The order has to match states in sync, which pairs gauges and values by index alone.
    const char* gaugeNames[] = {"pbar_protein", "pbar_fett", "pbar_khd", "pbar_h2o"};
    for (size_t i = 0; i < gauges_.size(); ++i) {
        auto* panel = new QFrame(this);
        panel->setObjectName(QString::fromUtf8(gaugeNames[i]) + "_panel");
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setLineWidth(1);
        auto* bar = new QProgressBar(panel);
        bar->setObjectName(gaugeNames[i]);
        bar->setRange(0, 100);
        bar->setFormat("%p%");
        bar->setTextVisible(true);
        bar->setAlignment(Qt::AlignCenter);
        bar->setStyleSheet(
            "QProgressBar { border: none; background: white; color: black; text-align: center; }"
            "QProgressBar::chunk { background: silver; }");
        gauges_[i] = {panel, bar};
    }
    // Has to stay last, since sync uses all the children made above.
    sync();
}

TabLabel* SheetWidget::addLabel(const char* name, bool bold) {
    auto* label = new TabLabel(this);
    label->setObjectName(name);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    labels_[name] = label;
    return label;
}

void SheetWidget::syncLabel(const char* name, const Label& state) {
    QLabel* label = labels_.at(name);
    // The text is set before sizeHint, which reads it. The larger width wins, because the sheet
    // measures the bare caption without any field column, and the text would otherwise be cut.
    label->setText(qs(state.caption));
    const QSize hint = label->sizeHint();
    label->setGeometry(state.left, state.top, std::max(state.width, hint.width()),
                       std::max(state.height, hint.height()));
    label->setVisible(state.visible);
}

// The report's head lines put tabs between label and colon. Plain tab stops
// would set a short label's colon one stop left of the others, so the text
// after the tabs of every line starts at one column: the first tab stop past
// the widest label, counted from the lines' own lefts on the sheet.
void SheetWidget::alignHeadLines() {
    const std::pair<const char*, const Label*> lines[] = {
        {"lbl_mixname", &sheet_.lbl_mixname},
        {"lbl_datum", &sheet_.lbl_datum},
        {"lbl_mixpreis", &sheet_.lbl_mixpreis},
        {"lbl_boiliepreis", &sheet_.lbl_boiliepreis},
        {"lbl_menge", &sheet_.lbl_menge}};
    int column = 0;  // on the sheet
    for (const auto& [name, state] : lines) {
        const auto* label = static_cast<TabLabel*>(labels_.at(name));
        // Taken from the sheet, not from the label, because sync runs this before the labels have
        // their new text.
        const QString text = qs(state->caption);
        if (!text.contains('\t')) continue;
        // Keeps a zero stop out of the division below.
        const int stop = std::max(1, label->tabStop());
        // With stops of 40, a label part 50 wide leads to 80, and so does one of exactly 40, which
        // leaves some space before the field.
        const int nextStop = (label->labelPartWidth(text) / stop + 1) * stop;
        column = std::max(column, state->left + nextStop);
    }
    // Turns the shared column into each line's own coordinates: 224 on the sheet is 80 for a line
    // at 144 and 81 for one at 143, so the colons still meet. If no line has a tab, 0 brings back
    // plain tab stops.
    for (const auto& [name, state] : lines)
        static_cast<TabLabel*>(labels_.at(name))
            ->setFieldColumn(column > 0 ? column - state->left : 0);
}

void SheetWidget::syncList() {
    const SheetListView& lv = sheet_.ListView1;
    list_->setGeometry(lv.left, lv.top, lv.width, lv.height);
    // The rows have to exist before setItem; a smaller count drops the surplus rows with their
    // items.
    list_->setRowCount(static_cast<int>(lv.rows.size()));
    for (int r = 0; r < list_->rowCount(); ++r) {
        const CalculationRow& row = lv.rows[static_cast<size_t>(r)];
        const QColor background = qcolor(Sheet::ListView1CustomDrawItem(r));
        const std::string* texts[] = {&row.number, &row.amount, &row.description, &row.supplier};
        for (int c = 0; c < 4; ++c) {
            // The table owns its items and deletes the old one when setItem replaces it.
            auto* item = new QTableWidgetItem(qs(*texts[c]));
            item->setBackground(background);
            item->setFlags(Qt::ItemIsEnabled);
            list_->setItem(r, c, item);
        }
    }
}

void SheetWidget::sync() {
    const Picture& pic = sheet_.Image1;
    image_->setGeometry(pic.left, pic.top, pic.width, pic.height);
    // The logo is rendered once, at the first sync after Fill has set hasLogo, and keeps the size
    // and pixel ratio of that moment.
    if (pic.hasLogo && !logoShown_) {
        image_->setPixmap(logoPixmap(pic.width, devicePixelRatioF()));
        logoShown_ = true;
    }
    // Runs before syncLabel, because a label's size hint depends on its field column.
    alignHeadLines();
    for (const auto& [name, state] : labelsOf(sheet_)) syncLabel(name, *state);

    syncList();

    const SheetMemo& memo = sheet_.memo_bemerkungen;
    memo_->setGeometry(memo.left, memo.top, memo.width, memo.height);
    QStringList lines;
    for (const std::string& line : memo.lines) lines << qs(line);
    memo_->setPlainText(lines.join('\n'));

    line1_->setGeometry(sheet_.line1.left, sheet_.line1.top, sheet_.line1.width,
                        sheet_.line1.height);
    line2_->setGeometry(sheet_.line2.left, sheet_.line2.top, sheet_.line2.width,
                        sheet_.line2.height);

    const Gauge* states[] = {&sheet_.pbar_protein, &sheet_.pbar_fett, &sheet_.pbar_khd,
                             &sheet_.pbar_h2o};
    for (size_t i = 0; i < gauges_.size(); ++i) {
        const Gauge& g = *states[i];
        gauges_[i].panel->setGeometry(g.left, g.top, g.width, g.height);
        // The position is relative to the panel and leaves its one-pixel frame free: a 163 x 19
        // panel holds a bar of 161 x 17.
        gauges_[i].bar->setGeometry(1, 1, g.width - 2, g.height - 2);
        gauges_[i].bar->setValue(g.value);
    }
}

}  // namespace tz
