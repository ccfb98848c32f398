#pragma once
// The sheet of the details window and of its print copy on screen: every
// control at the logic's geometry on a white page.
#include <QLabel>
#include <QWidget>

#include <array>
#include <map>
#include <string>

class QFrame;
class QPlainTextEdit;
class QProgressBar;
class QTableWidget;

namespace tz {

class Sheet;
struct Label;

// A label that expands tabs to stops of eight average characters, as the
// report's lines are laid out with tabs. With a field column, the text after
// the first run of tabs starts there instead, so that a block of lines can
// line up whatever the width of each line's label part.
class TabLabel : public QLabel {
public:
    using QLabel::QLabel;
    int tabStop() const;
    // 0: plain tab stops.
    void setFieldColumn(int x);
    // Width of the text before the first tab.
    int labelPartWidth(const QString& text) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool hasField() const;
    int fieldColumn_ = 0;
};

class SheetWidget : public QWidget {
public:
    SheetWidget(Sheet& sheet, QWidget* parent);

    // Shows the sheet's texts, geometry, list, memo and gauges.
    void sync();

    QLabel* label(const std::string& name) const { return labels_.at(name); }
    QTableWidget* list() const { return list_; }
    QPlainTextEdit* memo() const { return memo_; }

private:
    struct GaugeWidgets {
        QFrame* panel;
        QProgressBar* bar;
    };

    TabLabel* addLabel(const char* name, bool bold = false);
    void syncLabel(const char* name, const Label& state);
    void alignHeadLines();
    void syncList();

    Sheet& sheet_;
    QLabel* image_ = nullptr;
    bool logoShown_ = false;
    std::map<std::string, QLabel*> labels_;
    QTableWidget* list_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QFrame* line1_ = nullptr;
    QFrame* line2_ = nullptr;
    std::array<GaugeWidgets, 4> gauges_{};
};

}  // namespace tz
