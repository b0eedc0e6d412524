// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The least a Qt Widgets program can do to show what kelvaror shows, in three steps; each is a
// floor bench/run.py measures kelvaror against.
//
//   kelvaror-bench-floor           one window of the same size showing the same table picture
//                                  at the same place, ended after its first frame;
//   kelvaror-bench-floor --text    the same plus the instructions, drawn as the message area
//                                  draws them where its face is missing: the stand-in face, at
//                                  the message's size and weight, white, wrapped in the same
//                                  box; ended after its first frame;
//   ... --after-first-frame MS     either of those two ended MS milliseconds after its first
//                                  frame instead;
//   kelvaror-bench-floor --notes   the text floor left running, with two plain notes cut from
//                                  the notes' strip over the cells of 5 and 7 and repainted at
//                                  the notes' period.
//
// The places, sizes and text are those of the window description (ui/kelvaror.ui), through the
// window's facts the build writes from it; the notes' frame count and period come from it too.
#include "first_frame_exit.h"
#include "stand_in_face.h"
#include "window_facts.h"

#include <QApplication>
#include <QFont>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace controls = kelvaror::controls;
namespace facts = kelvaror::window_facts;

constexpr std::array<QRect, 2> kNoteOverlays{controls::dollaro5, controls::dollaro7};

class Floor : public QWidget {
public:
    Floor(bool text, bool notes)
        : table_(QStringLiteral(":/artwork/table.jpg")), text_(text || notes) {
        setWindowTitle(QStringLiteral("kelvaror-floor"));
        resize(facts::kClientSize);
        if (text_) {
            message_.setFamily(QString::fromLatin1(kelvaror::kStandInFace));
            message_.setPixelSize(facts::kMessagePixelSize);
            message_.setBold(facts::kMessageBold);
        }
        if (notes) {
            strip_ = QPixmap(QStringLiteral(":/artwork/note-strip.png"));
            auto* timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, [this] {
                frame_ = (frame_ + 1) % facts::kNoteFrames;
                for (const QRect& overlay : kNoteOverlays)
                    update(noteRect(overlay));
            });
            timer->start(facts::kNoteFramePeriodMs);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& r : event->region())
            painter.drawPixmap(r, table_, r.translated(-controls::sfondo.topLeft()));
        if (text_ && event->region().intersects(facts::kMessageBox)) {
            painter.setFont(message_);
            painter.setPen(Qt::white);
            painter.drawText(facts::kMessageBox, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                             QString::fromUtf8(facts::kMessageText));
        }
        if (!strip_.isNull())
            for (const QRect& overlay : kNoteOverlays)
                painter.drawPixmap(noteRect(overlay).topLeft(), strip_,
                                   QRect(QPoint(frame_ * noteSize().width(), 0), noteSize()));
    }

private:
    QSize noteSize() const { return {strip_.width() / facts::kNoteFrames, strip_.height()}; }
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
    // [--text | --notes] [--after-first-frame MS]
    bool text = false, notes = false, usage = false;
    int afterMs = 0;
    for (int i = 1; i < argc && !usage; ++i) {
        if (std::strcmp(argv[i], "--text") == 0 && !notes)
            text = true;
        else if (std::strcmp(argv[i], "--notes") == 0 && !text)
            notes = true;
        else if (std::strcmp(argv[i], FirstFrameExit::kAfterOption) == 0 && i + 1 < argc)
            afterMs = std::atoi(argv[++i]);
        else
            usage = true;
    }
    if (usage || (notes && afterMs > 0)) {
        std::fprintf(stderr, "usage: %s [--text [%s MS] | --notes]\n", argv[0],
                     FirstFrameExit::kAfterOption);
        return 2;
    }
    Floor floor(text, notes);
    if (!notes)
        new FirstFrameExit(floor, afterMs);
    floor.show();
    return app.exec();
}
