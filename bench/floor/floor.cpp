// The least a Qt Widgets program can do to show what kelvaror shows, in three steps; each is a
// floor bench/run.sh measures kelvaror against.
//
//   kelvaror-bench-floor           one window of the same size showing the same table picture
//                                  at the same place, ended after its first frame;
//   kelvaror-bench-floor --text    the same plus the instructions, drawn as the message area
//                                  draws them: the message face, bold, 23 px, white, wrapped in
//                                  the same 344x104 box; ended after its first frame;
//   kelvaror-bench-floor --notes   the text floor left running, with two plain 46x27 notes cut
//                                  from the eight-frame strip over the cells of 5 and 7 and
//                                  repainted every 65 ms.
//
// The places and sizes are those of the window description (ui/kelvaror.ui).
#include "first_frame_exit.h"
#include "texts.h"

#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstring>

namespace {

constexpr QPoint kTableAt{0, -24};
constexpr QRect kMessageBox{208, 16, 344, 104};
constexpr std::array<QPoint, 2> kNotesAt{QPoint{461, 213}, QPoint{413, 184}}; // over 5 and 7
constexpr int kFrames = 8;
constexpr int kFramePeriodMs = 65;

class Floor : public QWidget {
public:
    Floor(bool text, bool notes)
        : table_(QStringLiteral(":/artwork/table.jpg")), text_(text || notes) {
        setWindowTitle(QStringLiteral("kelvaror-floor"));
        resize(583, 348);
        if (text_) {
            message_.setFamily(QStringLiteral("Old Standard TT"));
            message_.setPixelSize(23);
            message_.setBold(true);
        }
        if (notes) {
            strip_ = QPixmap(QStringLiteral(":/artwork/note-strip.png"));
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] {
                frame_ = (frame_ + 1) % kFrames;
                for (const QPoint at : kNotesAt)
                    update(QRect(at, noteSize()));
            });
            timer->start(kFramePeriodMs);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawPixmap(r, table_, r.translated(-kTableAt));
        if (text_ && event->region().intersects(kMessageBox)) {
            painter.setFont(message_);
            painter.setPen(Qt::white);
            painter.drawText(kMessageBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             QString::fromUtf8(kelvaror::texts::kInstructions));
        }
        if (!strip_.isNull())
            for (const QPoint at : kNotesAt)
                painter.drawPixmap(at, strip_,
                                   QRect(QPoint(frame_ * noteSize().width(), 0), noteSize()));
    }

private:
    QSize noteSize() const { return {strip_.width() / kFrames, strip_.height()}; }

    QPixmap table_;
    bool text_;
    QFont message_;
    QPixmap strip_;
    int frame_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const char* const mode = argc > 1 ? argv[1] : "";
    const bool text = std::strcmp(mode, "--text") == 0;
    const bool notes = std::strcmp(mode, "--notes") == 0;
    if (argc > 2 || (argc > 1 && !text && !notes)) {
        std::fprintf(stderr, "usage: %s [--text | --notes]\n", argv[0]);
        return 2;
    }
    Floor floor(text, notes);
    if (!notes)
        new FirstFrameExit(floor);
    floor.show();
    return app.exec();
}
