#pragma once
// Whether every text of a shown window has the room its box gives it, by the
// window's own font metrics: labels within their parent and clear of the
// controls beside them, button and check box texts within their geometry,
// group box titles on their frame line, tab titles within their tab, menu
// titles within the menu bar, column titles within their column. Windows are
// laid out at fixed pixel positions for German texts, so a longer English text
// shows here first.
#include <QString>
#include <QStringList>

class QWidget;

namespace tz::test {

// The texts of window that need more room than they have, each named by its
// control ("lbl_x runs into edt_y", "btn_z text", "column Preis"). Empty when
// every text fits. Hidden controls count too, so a page of a tab that is not
// in front is checked as well.
QStringList textMisfits(const QWidget& window);

// The data rows of a fit test that runs once in German and once in English:
// the column "english", false then true.
void addLanguageRows();

}  // namespace tz::test
