// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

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
// The places, sizes and text are those of the window description (ui/kelvaror.ui), through the
// control map the build writes from it.
#include "controls.h"
#include "first_frame_exit.h"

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

namespace controls = kelvaror::controls;

constexpr std::array<QRect, 2> kNoteOverlays{controls::dollaro5, controls::dollaro7};
constexpr int kFrames = 8;
constexpr int kFramePeriodMs = 65;

class Floor : public QWidget {
public:
    Floor(bool text, bool notes)
        : table_(QStringLiteral(":/artwork/table.jpg")), text_(text || notes) {
        setWindowTitle(QStringLiteral("kelvaror-floor"));
        resize(controls::kelvaror.size());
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
                for (const QRect& overlay : kNoteOverlays)
                    update(noteRect(overlay));
            });
            timer->start(kFramePeriodMs);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawPixmap(r, table_, r.translated(-controls::sfondo.topLeft()));
        if (text_ && event->region().intersects(controls::messaggi)) {
            painter.setFont(message_);
            painter.setPen(Qt::white);
            painter.drawText(controls::messaggi, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             QString::fromUtf8(controls::messaggiText));
        }
        if (!strip_.isNull())
            for (const QRect& overlay : kNoteOverlays)
                painter.drawPixmap(noteRect(overlay).topLeft(), strip_,
                                   QRect(QPoint(frame_ * noteSize().width(), 0), noteSize()));
    }

private:
    QSize noteSize() const { return {strip_.width() / kFrames, strip_.height()}; }
    // A frame sits centred in its overlay's rectangle, as the window draws it.
    QRect noteRect(const QRect& overlay) const {
        QRect note(QPoint(), noteSize());
        note.moveCenter(overlay.center());
        return note;
    }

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
