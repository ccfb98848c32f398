#pragma once
// The options window on screen: header picture with the version, four group
// boxes, two small grids and "Schließen". Closing in any way stores the values.
#include <QWidget>

#include "platform/qt_view.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tz {

class OptionsGrid;
class OptionsGridModel;
class Tfrm_options;
class Ui;

class OptionsView : public QWidget, public ViewBase {
public:
    OptionsView(Tfrm_options& frm, Ui& ui);

    QWidget* widget() override { return this; }
    void sync() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTableView* makeGrid(QWidget* parent, const char* name, OptionsGrid& grid,
                         OptionsGridModel*& model);

    Tfrm_options& frm_;
    Ui& ui_;
    QLabel* version_ = nullptr;
    QLabel* db_ = nullptr;
    QLineEdit* edtDb_ = nullptr;
    QCheckBox* tips_ = nullptr;
    QCheckBox* ei_ = nullptr;
    QLineEdit* roll_ = nullptr;
    QLineEdit* faktor_ = nullptr;
    OptionsGridModel* hinweisModel_ = nullptr;
    OptionsGridModel* eiModel_ = nullptr;
};

}  // namespace tz
