// The least a Qt Widgets program can do to show kelvaror's table: one window of the same
// size showing the same background picture at the same place, ended after its first frame.
// bench/run.sh measures kelvaror against it.
#include "controls.h"
#include "first_frame_exit.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class Floor : public QWidget {
public:
    Floor() : table_(QStringLiteral(":/artwork/table.jpg")) {
        setWindowTitle(QStringLiteral("kelvaror-floor"));
        resize(kelvaror::controls::kelvaror.size());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawPixmap(kelvaror::controls::sfondo.topLeft(), table_);
    }

private:
    QPixmap table_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Floor floor;
    new FirstFrameExit(floor);
    floor.show();
    return app.exec();
}
