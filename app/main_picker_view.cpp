#include "app/main_picker_view.h"

#include <array>

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QPainter>
#include <QPixmap>
#include <QTableView>

#include "app/main.h"
#include "platform/qt_ui.h"

namespace tz {
namespace {

struct ListColumn {
    const char* title;
    int width;
};

// Columns, widths and order shared with the database editor's list.
const std::array<ListColumn, IngredientRecord::kFieldCount> kListColumns{{
    {"ID", 30}, {"Gruppe", 108}, {"Beschreibung", 193}, {"Lieferant", 100}, {"€ / kg", 47},
    {"Einsatz%", 57}, {"Prot%", 43}, {"Fett%", 43}, {"Khd%", 43}, {"Schüttgw", 57}, {"H2O", 42},
}};

QPixmap svgPixmap(const QString& path, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

}  // namespace

// ---- list model --------------------------------------------------------------

PickerListModel::PickerListModel(Tfrm_main& frm, QObject* parent)
    : QAbstractTableModel(parent), frm_(frm),
      shownRows_(static_cast<int>(frm.ListView1Rows.size())),
      shownData_(frm.ListView1Rows.data()) {}

int PickerListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : shownRows_;
}

int PickerListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : IngredientRecord::kFieldCount;
}

QVariant PickerListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(frm_.ListView1Rows.size())) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromStdString(
            frm_.ListView1Rows[static_cast<std::size_t>(index.row())][index.column()]);
    return {};
}

QVariant PickerListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= IngredientRecord::kFieldCount)
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return QString::fromUtf8(kListColumns[static_cast<std::size_t>(section)].title);
    return {};
}

void PickerListModel::refresh() {
    const int rows = static_cast<int>(frm_.ListView1Rows.size());
    if (rows != shownRows_ || frm_.ListView1Rows.data() != shownData_) {
        beginResetModel();
        shownRows_ = rows;
        shownData_ = frm_.ListView1Rows.data();
        endResetModel();
    } else if (rows > 0) {
        // Same rows, maybe new texts: the visible ones are read again.
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1));
    }
}

// ---- panel -------------------------------------------------------------------

PickerPanel::PickerPanel(Tfrm_main& frm, Ui& ui, QWidget* parent)
    : QFrame(parent), frm_(frm), ui_(ui) {
    setObjectName("pnl_scale");
    setGeometry(0, frm.pnl_scaleTop, 794, 364);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* banner = new QLabel(this);
    banner->setObjectName("Image2");
    banner->setGeometry(1, 1, 793, 39);
    banner->setPixmap(svgPixmap(":/banner.svg", QSize(793, 39)));

    combo_ = new QComboBox(this);
    combo_->setObjectName("ComboBox1");
    combo_->setEditable(true);
    combo_->setGeometry(9, 10, 145, 21);
    combo_->setAccessibleName("Gruppen filtern");

    auto* filterLabel = new QLabel("<- Gruppen filtern", this);
    filterLabel->setObjectName("Label1");
    filterLabel->move(160, 13);
    filterLabel->setStyleSheet("QLabel { color: white; background: transparent; }");
    filterLabel->adjustSize();

    add_ = new QPushButton("+", this);
    add_->setObjectName("Button5");
    add_->setGeometry(636, 8, 30, 25);

    close_ = new QPushButton("Schließen", this);
    close_->setObjectName("Button3");
    close_->setGeometry(665, 8, 115, 25);

    auto* group = new QGroupBox(" Datenliste ", this);
    group->setObjectName("GroupBox1");
    group->setGeometry(2, 38, 789, 323);

    list_ = new QTableView(group);
    list_->setObjectName("ListView1");
    list_->setGeometry(2, 16, 784, 304);
    model_ = new PickerListModel(frm, list_);
    list_->setModel(model_);
    list_->setShowGrid(true);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setWordWrap(false);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setMinimumSectionSize(1);
    list_->verticalHeader()->setDefaultSectionSize(17);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list_->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < IngredientRecord::kFieldCount; ++c)
        list_->setColumnWidth(c, kListColumns[static_cast<std::size_t>(c)].width);

    connect(close_, &QPushButton::clicked, this, [this] {
        guarded(this, ui_, [this] { frm_.Button3Click(); });
        if (changed) changed();
    });
    connect(combo_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        frm_.ComboBox1Text = text.toStdString();
    });
    sync();
}

void PickerPanel::sync() {
    if (frm_.ComboBox1Items != shownGroups_) {
        const QSignalBlocker block(combo_);
        combo_->clear();
        for (const std::string& group : frm_.ComboBox1Items) combo_->addItem(QString::fromStdString(group));
        shownGroups_ = frm_.ComboBox1Items;
    }
    const QString text = QString::fromStdString(frm_.ComboBox1Text);
    if (combo_->currentText() != text) {
        const QSignalBlocker block(combo_);
        const int found = combo_->findText(text, Qt::MatchExactly);
        if (found >= 0) combo_->setCurrentIndex(found);
        combo_->setEditText(text);
    }
    model_->refresh();
}

}  // namespace tz
