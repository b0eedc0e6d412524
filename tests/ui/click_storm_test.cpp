// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "animation_clock.h"
#include "picture_button.h"
#include "recording_window.h"
#include "texts.h"
#include "window_fixture.h"

#include <QRegularExpression>
#include <QStyleHints>
#include <QWheelEvent>

#include <QElapsedTimer>

#include <array>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <random>
#include <set>

// A long seeded stream of whatever a mouse can do, sent to the real window through the
// platform path, checking after every single event that the screen still tells the truth
// about the advice state. The truth is a second engine on a recording window, fed exactly the
// clicks the window's controls reported: the rules stay the engine's, and the storm tests
// what turns mouse events into clicks and clicks into pixels. A failure names its seed; repeat
// it with
//   KELVAROR_STORM_SEEDS=<seed> KELVAROR_STORM_EVENTS=<events of one seed> click_storm_test
// KELVAROR_STORM_EVENTS is the total over all seeds.
using kelvaror::AdviceState;

namespace {

// Any word from Qt above debug level fails the storm: a warning under a click storm is how
// a dangling grab, a paint on a dead widget or a bad geometry shows up first.
QStringList qtComplaints;

void recordComplaints(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        qtComplaints << message;
}

enum class Kind { Hotspot, Overlay, Hand, Pile, Reset, Message, Analisi, Table, Outside };
constexpr int kKindCount = 9;

const char* kindName(Kind k) {
    static const char* const names[kKindCount] = {"hotspot", "overlay", "hand",  "pile",   "reset",
                                                  "message", "Analisi", "table", "outside"};
    return names[int(k)];
}

enum class Pointer { None, Low, High };

// Stands for the time of day in the oracle's messages, which the window writes for real.
constexpr const char* kOracleClock = "<time>";

struct SentEvent {
    QEvent::Type type;
    Qt::MouseButton button;
    QPoint pos;
    int time;
    QString target;
};

QString describe(const SentEvent& e) {
    const char* type = e.type == QEvent::MouseButtonPress     ? "press"
                       : e.type == QEvent::MouseButtonRelease ? "release"
                       : e.type == QEvent::Wheel              ? "wheel"
                                                              : "move";
    return QStringLiteral("%1 %2 button %3 at (%4,%5) on %6")
        .arg(e.time)
        .arg(QLatin1String(type))
        .arg(int(e.button))
        .arg(e.pos.x())
        .arg(e.pos.y())
        .arg(e.target);
}

QString listed(const std::set<int>& numbers) {
    QStringList parts;
    for (int n : numbers)
        parts << QString::number(n);
    return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
}

int envInt(const char* name, int fallback) {
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok && n > 0 ? n : fallback;
}

// Platform timestamps are ints and Qt pairs presses into double clicks by them: one clock
// for the whole process, far past anything QTest itself has sent.
int platformClock = 10'000'000;

class Storm {
public:
    Storm(WindowFixture& f, std::uint64_t seed) : f_(f), rng_(seed), seed_(seed) {
        oracleWindow_.clock = kOracleClock;
        for (QWidget* w : f_.window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = w->objectName();
            if (name.startsWith(QLatin1String("button")))
                byKind_[Kind::Hotspot] << w;
            else if (name.startsWith(QLatin1String("dollaro")))
                byKind_[Kind::Overlay] << w;
            else if (name.startsWith(QLatin1String("Tmanoqui")))
                byKind_[Kind::Hand] << w;
            else if (name.startsWith(QLatin1String("Tsoldi")))
                byKind_[Kind::Pile] << w;
            else if (name == QLatin1String("Tastoreset"))
                byKind_[Kind::Reset] << w;
            else if (name == QLatin1String("messaggi"))
                byKind_[Kind::Message] << w;
            else if (name == QLatin1String("Analisi"))
                byKind_[Kind::Analisi] << w;
            // Only controls bound to a handler act on a click; the message area clicks into
            // nothing.
            const QVariant binding = w->property("onClick");
            if (!binding.isValid())
                continue;
            handlers_.insert(w, oracle_.handler(binding.toString().toStdString()));
            if (auto* text = qobject_cast<StaticText*>(w))
                QObject::connect(text, &StaticText::clicked, &context_,
                                 [this, w] { clicks_ << w; });
            if (auto* button = qobject_cast<PictureButton*>(w))
                QObject::connect(button, &PictureButton::clicked, &context_,
                                 [this, w] { clicks_ << w; });
        }
        // The pause lets the time pass at once: the storm is about the clicks it sends.
        f_.window->port().setPause([this](int ms, const std::function<void()>& resume) {
            ++pauses_;
            if (ms != 2000 || f_.message() != QLatin1String(kelvaror::texts::kZeroFound))
                fail(QStringLiteral("zero pause of %1 ms under \"%2\"").arg(ms).arg(f_.message()));
            resume();
        });
        instructions_ = lastMessage_ = f_.message();
    }

    bool failed() const { return !failure_.isEmpty(); }
    QString failure() const { return failure_; }
    int events() const { return events_; }
    const std::map<QString, int>& reached() const { return reached_; }
    int zeroPauses() const { return pauses_; }
    int advice(Pointer p) const { return advice_.count(p) ? advice_.at(p) : 0; }

    void run(int events) {
        while (events_ < events && !failed())
            gesture();
        releaseAll();
    }

private:
    // --- the generator ---------------------------------------------------------------------

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return uniform(1, 100) <= percent; }

    Kind pickKind() {
        // Hotspots and reset most often, so the storm keeps reaching fresh advice.
        static const int weights[kKindCount] = {50, 10, 6, 5, 9, 5, 3, 7, 5};
        std::discrete_distribution<int> d(std::begin(weights), std::end(weights));
        return Kind(d(rng_));
    }

    QPoint pointIn(Kind kind) {
        const QRect client = f_.window->rect();
        if (kind == Kind::Outside) {
            for (;;) {
                const QPoint p(uniform(-80, client.width() + 80),
                               uniform(-80, client.height() + 80));
                if (!client.contains(p))
                    return p;
            }
        }
        if (kind == Kind::Table) {
            QPoint p;
            for (int i = 0; i < 20; ++i) {
                p = QPoint(uniform(0, client.width() - 1), uniform(0, client.height() - 1));
                QWidget* under = f_.window->childAt(p);
                if (under && under->objectName() == QLatin1String("sfondo"))
                    break;
            }
            return p;
        }
        const QList<QWidget*>& controls = byKind_.at(kind);
        const QRect r = controls[uniform(0, int(controls.size()) - 1)]->geometry();
        return {uniform(r.left(), r.right()), uniform(r.top(), r.bottom())};
    }

    Qt::MouseButton pickButton() {
        const int r = uniform(1, 100);
        return r <= 70 ? Qt::LeftButton : r <= 85 ? Qt::RightButton : Qt::MiddleButton;
    }

    void gesture() {
        // Mostly a pause a player would take; sometimes so short that the next gesture pairs
        // with this one into a double click across controls.
        platformClock += chance(15) ? uniform(0, 60) : uniform(100, 1500);
        const QPoint p = pointIn(pickKind());
        const int r = uniform(1, 100);
        if (r <= 40) {
            click(pickButton(), p);
        } else if (r <= 60) {
            // Quick double and triple clicks, now and then drifting past the 3 px rule.
            const Qt::MouseButton b = chance(80) ? Qt::LeftButton : pickButton();
            const int presses = uniform(2, 3);
            const int limit = QGuiApplication::styleHints()->mouseDoubleClickInterval();
            QPoint q = p;
            for (int i = 0; i < presses; ++i) {
                if (i > 0) {
                    platformClock += uniform(10, limit + 60);
                    q += QPoint(uniform(-4, 4), uniform(-4, 4));
                }
                click(b, q);
            }
        } else if (r <= 78) {
            drag(p);
        } else if (r <= 88) {
            chord(p);
        } else if (r <= 96) {
            send(QEvent::MouseMove, Qt::NoButton, p);
        } else {
            wheel(p);
        }
    }

    void click(Qt::MouseButton b, QPoint p) {
        send(QEvent::MouseButtonPress, b, p);
        platformClock += uniform(1, 150);
        send(QEvent::MouseButtonRelease, b, p);
    }

    void drag(QPoint from) {
        const Qt::MouseButton b = pickButton();
        send(QEvent::MouseButtonPress, b, from);
        QPoint at = from;
        for (int moves = uniform(1, 6); moves > 0; --moves) {
            platformClock += uniform(5, 120);
            at = chance(30) ? at + QPoint(uniform(-5, 5), uniform(-5, 5)) : pointIn(pickKind());
            send(QEvent::MouseMove, Qt::NoButton, at);
        }
        platformClock += uniform(5, 200);
        send(QEvent::MouseButtonRelease, b, at);
    }

    // Two buttons held at once, let go in either order and anywhere.
    void chord(QPoint p) {
        const Qt::MouseButton first = pickButton();
        Qt::MouseButton second = pickButton();
        if (second == first)
            second = first == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        send(QEvent::MouseButtonPress, first, p);
        platformClock += uniform(5, 200);
        send(QEvent::MouseButtonPress, second, chance(50) ? p : pointIn(pickKind()));
        for (Qt::MouseButton b :
             chance(50) ? std::array{first, second} : std::array{second, first}) {
            platformClock += uniform(5, 200);
            send(QEvent::MouseButtonRelease, b, chance(50) ? p : pointIn(pickKind()));
        }
    }

    void releaseAll() {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (held_ & b)
                send(QEvent::MouseButtonRelease, b, QPoint(-10, -10));
    }

    void wheel(QPoint p) {
        QWindow* w = f_.handle();
        const QPoint delta(0, chance(50) ? 120 : -120);
        QWheelEvent e(p, w->mapToGlobal(QPointF(p)), QPoint(), delta, held_, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        before_ = f_.state;
        clicks_.clear();
        pausesBefore_ = pauses_;
        remember({QEvent::Wheel, Qt::NoButton, p, platformClock, targetName(p)});
        QCoreApplication::sendEvent(w, &e);
        settle();
    }

    // --- sending through the platform ------------------------------------------------------

    QString targetName(QPoint p) const {
        QWidget* under = f_.window->childAt(p);
        return under ? under->objectName() : QStringLiteral("(no control)");
    }

    void remember(const SentEvent& e) {
        recent_.push_back(e);
        if (recent_.size() > 12)
            recent_.pop_front();
    }

    void send(QEvent::Type type, Qt::MouseButton button, QPoint p) {
        if (type == QEvent::MouseButtonPress && (held_ & button))
            return; // a real mouse cannot press a button it already holds
        if (type == QEvent::MouseButtonRelease && !(held_ & button))
            return;
        QWindow* w = f_.handle();
        if (type == QEvent::MouseButtonPress) {
            // The first button down grabs the mouse for the control under the pointer; any
            // further press goes to that control wherever it happens.
            if (!held_)
                grab_ = f_.window->childAt(p);
            if (button == Qt::LeftButton)
                leftGrab_ = grab_;
            if (grab_)
                reached_[QString::fromLatin1(kindName(kindOf(grab_)))]++;
            else if (!f_.window->rect().contains(p))
                reached_[QStringLiteral("outside")]++;
            held_ |= button;
        } else if (type == QEvent::MouseButtonRelease) {
            held_ &= ~Qt::MouseButtons(button);
        }
        before_ = f_.state;
        clicks_.clear();
        pausesBefore_ = pauses_;
        event_ = {type, button, p, platformClock, targetName(p)};
        remember(event_);
        qt_handleMouseEvent(w, p, w->mapToGlobal(QPointF(p)), held_, button, type, {},
                            platformClock);
        settle();
    }

    Kind kindOf(QWidget* w) const {
        for (const auto& [kind, controls] : byKind_)
            if (controls.contains(w))
                return kind;
        return Kind::Table;
    }

    void settle() {
        QCoreApplication::processEvents();
        ++events_;
        check();
    }

    // --- the checks ------------------------------------------------------------------------

    void fail(const QString& what) {
        if (failed())
            return;
        QStringList log;
        for (const SentEvent& e : recent_)
            log << QStringLiteral("    ") + describe(e);
        failure_ = QStringLiteral("seed %1, event %2: %3\n  last events, oldest first:\n%4\n"
                                  "  state before %5 %6 %7 %8, after %9 %10 %11 %12")
                       .arg(seed_)
                       .arg(events_)
                       .arg(what, log.join(QLatin1Char('\n')))
                       .arg(before_.NUMERO1)
                       .arg(before_.NUMERO2)
                       .arg(before_.RISULTATO)
                       .arg(before_.TEST)
                       .arg(f_.state.NUMERO1)
                       .arg(f_.state.NUMERO2)
                       .arg(f_.state.RISULTATO)
                       .arg(f_.state.TEST);
    }

    void check() {
        if (!qtComplaints.isEmpty()) {
            fail(QStringLiteral("Qt complained: ") + qtComplaints.join(QStringLiteral(" | ")));
            return;
        }
        if (clicks_.size() > 1) {
            fail(QStringLiteral("%1 clicks from one event").arg(clicks_.size()));
            return;
        }
        if (!clicks_.isEmpty()) {
            QWidget* clicked = clicks_.front();
            // Only a left release inside the control that took the left press clicks it.
            if (event_.type != QEvent::MouseButtonRelease || event_.button != Qt::LeftButton ||
                clicked != leftGrab_ || !clicked->geometry().contains(event_.pos))
                fail(QStringLiteral("%1 clicked by %2")
                         .arg(clicked->objectName(), describe(event_)));
            const bool player = byKind_.at(Kind::Hotspot).contains(clicked) ||
                                byKind_.at(Kind::Reset).contains(clicked);
            if (!player) {
                fail(clicked->objectName() + QStringLiteral(" clicked: it is no hotspot"));
                return;
            }
            handlers_.value(clicked)(clicked);
        }
        // What the oracle did for this event's click, if any.
        const auto opsNow = [&](const char* kind) {
            return std::count_if(oracleWindow_.ops.begin(), oracleWindow_.ops.end(),
                                 [kind](const std::string& op) { return op.starts_with(kind); });
        };
        if (!(f_.state == oracleState_))
            fail(QStringLiteral("advice state %1 %2 %3 %4, expected %5 %6 %7 %8")
                     .arg(f_.state.NUMERO1)
                     .arg(f_.state.NUMERO2)
                     .arg(f_.state.RISULTATO)
                     .arg(f_.state.TEST)
                     .arg(oracleState_.NUMERO1)
                     .arg(oracleState_.NUMERO2)
                     .arg(oracleState_.RISULTATO)
                     .arg(oracleState_.TEST));
        const int pausesNow = pauses_ - pausesBefore_;
        if (pausesNow != opsNow("pause "))
            fail(
                QStringLiteral("%1 zero pauses, expected %2").arg(pausesNow).arg(opsNow("pause ")));
        const bool messageRefreshed = opsNow("text ") > 0;
        oracleWrote_ = oracleWrote_ || messageRefreshed;
        oracleWindow_.ops.clear();
        compareScreen(messageRefreshed);
    }

    bool oracleShows(const QString& control) const {
        return oracleWindow_.visible.count(control.toStdString()) > 0;
    }

    void compareScreen(bool messageRefreshed) {
        const AdviceState& s = f_.state;
        std::set<int> shown, expected;
        for (int n = 1; n <= 36; ++n) {
            const QString note = QStringLiteral("dollaro%1").arg(n);
            if (f_.shown(note))
                shown.insert(n);
            if (oracleShows(note))
                expected.insert(n);
        }
        const bool low = f_.shown(QStringLiteral("Tmanoqui1"));
        const bool high = f_.shown(QStringLiteral("Tmanoqui2"));
        if (low != f_.shown(QStringLiteral("Tsoldi1")) ||
            high != f_.shown(QStringLiteral("Tsoldi2")))
            fail(QStringLiteral("a hand without its pile or a pile without its hand"));
        if (low && high)
            fail(QStringLiteral("both pointers shown"));
        if (shown != expected)
            fail(QStringLiteral("notes shown over %1, expected over %2")
                     .arg(listed(shown), listed(expected)));
        for (const char* pointer : {"Tmanoqui1", "Tsoldi1", "Tmanoqui2", "Tsoldi2"}) {
            const QString name = QString::fromLatin1(pointer);
            if (f_.shown(name) != oracleShows(name))
                fail(QStringLiteral("%1 %2, expected %3")
                         .arg(name, f_.shown(name) ? u"shown" : u"hidden",
                              oracleShows(name) ? u"shown" : u"hidden"));
        }
        const Pointer pointer = low ? Pointer::Low : high ? Pointer::High : Pointer::None;
        // The same facts read off the state alone: before an advice, nothing points and the
        // notes are exactly those of the selected numbers.
        if (s.TEST == 0) {
            std::set<int> selected;
            for (int n : {s.NUMERO1, s.NUMERO2})
                if (n != 0)
                    selected.insert(n);
            if (pointer != Pointer::None || shown != selected)
                fail(QStringLiteral("screen shows more than the selections before any advice"));
        }
        if (f_.window->animationClock().running() != !shown.empty())
            fail(QStringLiteral("the animation clock runs %1 with %2 notes shown")
                     .arg(f_.window->animationClock().running())
                     .arg(shown.size()));

        const QString message = f_.message();
        const QString expectedText = QString::fromStdString(oracleWindow_.caption);
        if (!oracleWrote_) {
            if (message != instructions_)
                fail(QStringLiteral("message \"%1\" instead of the instructions").arg(message));
        } else {
            // The oracle's message with the real time where it says kOracleClock.
            const QStringList parts = expectedText.split(QLatin1String(kOracleClock));
            QStringList escaped;
            for (const QString& part : parts)
                escaped << QRegularExpression::escape(part);
            const QRegularExpression timed(QLatin1Char('^') +
                                           escaped.join(QStringLiteral("\\d{1,2}:\\d\\d:\\d\\d")) +
                                           QLatin1Char('$'));
            if (!timed.match(message).hasMatch())
                fail(QStringLiteral("message \"%1\", expected \"%2\"").arg(message, expectedText));
        }
        if (messageRefreshed)
            countAdvice(expectedText, pointer);
        else if (message != lastMessage_)
            fail(QStringLiteral("message changed without a click: \"%1\"").arg(message));
        lastMessage_ = message;
    }

    // Tallies each advice given, by the pointer it shows, for the check that the storm reached
    // them all.
    void countAdvice(const QString& text, Pointer pointer) {
        for (const char* advice :
             {kelvaror::texts::kBetLow, kelvaror::texts::kBetHigh, kelvaror::texts::kSpinAgain})
            if (text.endsWith(QLatin1String(advice)))
                ++advice_[pointer];
    }

    WindowFixture& f_;
    std::mt19937_64 rng_;
    std::uint64_t seed_;
    QObject context_; // ends the click connections with the storm
    std::map<Kind, QList<QWidget*>> byKind_;

    RecordingWindow oracleWindow_;
    AdviceState oracleState_;
    kelvaror::AdviceEngine oracle_{oracleWindow_, oracleState_};
    QHash<QWidget*, kelvaror::AdviceEngine::Handler> handlers_; // the oracle's, by control

    Qt::MouseButtons held_;
    QWidget* grab_ = nullptr;
    QWidget* leftGrab_ = nullptr;
    SentEvent event_{};
    std::deque<SentEvent> recent_;

    AdviceState before_;
    QList<QWidget*> clicks_;
    int pauses_ = 0;
    int pausesBefore_ = 0;
    bool oracleWrote_ = false; // the instructions are up until the oracle writes a message
    QString instructions_;
    QString lastMessage_;
    int events_ = 0;
    std::map<QString, int> reached_;
    std::map<Pointer, int> advice_; // advice given, by the pointer it shows
    QString failure_;
};

} // namespace

class ClickStormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void storm_data();
    void storm();

private:
    QtMessageHandler previous_ = nullptr;
};

void ClickStormTest::initTestCase() {
    previous_ = qInstallMessageHandler(recordComplaints);
}

void ClickStormTest::cleanupTestCase() {
    qInstallMessageHandler(previous_);
}

void ClickStormTest::storm_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("events");
    QList<quint64> seeds{20240611, 7, 1009, 424242};
    if (const QByteArray chosen = qgetenv("KELVAROR_STORM_SEEDS"); !chosen.isEmpty()) {
        seeds.clear();
        for (const QByteArray& s : chosen.split(','))
            seeds << s.trimmed().toULongLong();
    }
    const int total = envInt("KELVAROR_STORM_EVENTS", 100'000);
    const int each = (total + int(seeds.size()) - 1) / int(seeds.size());
    for (quint64 seed : seeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << each;
}

void ClickStormTest::storm() {
    QFETCH(quint64, seed);
    QFETCH(int, events);
    qtComplaints.clear();
    WindowFixture f;
    QVERIFY(qtComplaints.isEmpty());
    QElapsedTimer timer;
    timer.start();
    Storm storm(f, seed);
    storm.run(events);
    if (storm.failed()) {
        std::fprintf(
            stderr, "click storm: %s\nrepeat: KELVAROR_STORM_SEEDS=%llu KELVAROR_STORM_EVENTS=%d\n",
            qPrintable(storm.failure()), static_cast<unsigned long long>(seed), events);
        QFAIL(qPrintable(storm.failure()));
    }
    QVERIFY(storm.events() >= events);
    std::fprintf(stderr,
                 "click storm: seed %llu, %d events in %lld ms, %d zero pauses, advice low %d"
                 " high %d spin-again %d\n",
                 static_cast<unsigned long long>(seed), storm.events(),
                 static_cast<long long>(timer.elapsed()), storm.zeroPauses(),
                 storm.advice(Pointer::Low), storm.advice(Pointer::High),
                 storm.advice(Pointer::None));
    // A storm that never reaches a kind of control or an advice proves little about it.
    for (int k = 0; k < kKindCount; ++k) {
        const QString kind = QString::fromLatin1(kindName(Kind(k)));
        if (kind == QLatin1String("Analisi"))
            continue; // hidden: its presses land on the message area beneath
        QVERIFY2(storm.reached().count(kind) && storm.reached().at(kind) > 0, qPrintable(kind));
    }
    if (events >= 10'000) {
        QVERIFY(storm.zeroPauses() > 0);
        for (Pointer p : {Pointer::None, Pointer::Low, Pointer::High})
            QVERIFY(storm.advice(p) > 0);
    }
}

QTEST_MAIN(ClickStormTest)
#include "click_storm_test.moc"
