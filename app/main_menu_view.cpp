// The main window's menu: "Datei" with the recent files, "Bearbeiten", "Einstellungen", "Hilfe".
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/main.h"
#include "app/main_view.h"
#include "formulation/optimize.h"
#include "formulation/optimize_view.h"

namespace tz {

void MainView::buildMenu() {
    // Alt+D, Alt+B, Alt+E and Alt+H open the menus from the keyboard.
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");

    QMenu* datei = bar->addMenu("&Datei");
    datei->setObjectName("Datei1");
    QAction* open = datei->addAction("Öffnen");
    open->setObjectName("ffnen1");
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, [this] { run([this] { frm_.ffnen1Click(); }); });
    QAction* csv = datei->addAction("Exportieren als CSV…");
    csv->setObjectName("ExportierenalsCSV1");
    connect(csv, &QAction::triggered, this,
            [this] { run([this] { frm_.ExportierenalsCSV1Click(); }); });
    historyMenu_ = datei->addMenu("Zuletzt geöffnet");
    historyMenu_->setObjectName("Zuletztgeffnet1");
    datei->addSeparator();
    QAction* quit = datei->addAction("Beenden");
    quit->setObjectName("Beenden1");
    connect(quit, &QAction::triggered, this, [this] { run([this] { frm_.Beenden1Click(); }); });

    buildEditMenu(bar->addMenu("&Bearbeiten"));

    QMenu* settings = bar->addMenu("&Einstellungen");
    settings->setObjectName("Einstellungen1");
    QAction* options = settings->addAction("Optionen");
    options->setObjectName("Optionen1");
    connect(options, &QAction::triggered, this, [this] { run([this] { frm_.Optionen1Click(); }); });
    QAction* clear = settings->addAction("History löschen");
    clear->setObjectName("Historylschen1");
    connect(clear, &QAction::triggered, this,
            [this] { run([this] { frm_.Historylschen1Click(); }); });

    QMenu* extras = bar->addMenu("E&xtras");
    extras->setObjectName("Extras1");
    QAction* optimize = extras->addAction("Mix optimieren…");
    optimize->setObjectName("Mixoptimieren1");
    connect(optimize, &QAction::triggered, this, [this] {
        run([this] { ui_.showModal(showOptimizeWindow(this, frm_, ui_).logic()); });
    });

    QMenu* help = bar->addMenu("&Hilfe");
    help->setObjectName("Hilfe1");
    QAction* about = help->addAction("Über");
    about->setObjectName("ber1");
    about->setShortcut(QKeySequence::HelpContents);
    connect(about, &QAction::triggered, this, [this] { run([this] { frm_.ber1Click(); }); });
}

void MainView::syncHistory() {
    const auto same = [this] {
        if (shownHistory_.size() != frm_.mixFiles.historyItems.size()) return false;
        for (std::size_t i = 0; i < shownHistory_.size(); ++i)
            if (shownHistory_[i].caption != frm_.mixFiles.historyItems[i].caption ||
                shownHistory_[i].tag != frm_.mixFiles.historyItems[i].tag)
                return false;
        return true;
    };
    if (same()) return;
    // An item may be the one whose click is running now: delete it only afterwards.
    for (QAction* old : historyMenu_->actions()) {
        historyMenu_->removeAction(old);
        old->deleteLater();
    }
    for (const MenuItem& item : frm_.mixFiles.historyItems) {
        QAction* action = historyMenu_->addAction(QString::fromStdString(item.caption));
        action->setObjectName(QString("history%1").arg(item.tag));
        action->setData(item.tag);
        const int slot = item.tag;
        connect(action, &QAction::triggered, this,
                [this, slot] { run([this, slot] { frm_.OnHistoryItemClick(slot); }); });
    }
    shownHistory_ = frm_.mixFiles.historyItems;
}

}  // namespace tz
