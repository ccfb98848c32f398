#pragma once
// A plain window with the logic's caption and its design size, for windows
// whose own view is not there yet.
#include <functional>
#include <string>

#include <QWidget>

#include "platform/qt_view.h"

namespace tz {

class SimpleWindowView : public QWidget, public ViewBase {
    Q_OBJECT
public:
    SimpleWindowView(const char* objectName, std::function<std::string()> caption, QSize size);

    QWidget* widget() override { return this; }
    void sync() override;

private:
    std::function<std::string()> caption_;
};

}  // namespace tz
