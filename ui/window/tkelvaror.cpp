// SPDX-FileCopyrightText: 2026 The kelvaror developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tkelvaror.h"

#include "accessibility.h"
#include "animation_clock.h"
#include "control_names.h"
#include "control_port.h"
#include "failure_report.h"
#include "held_pause.h"
#include "numbers.h"
#include "picture_button.h"
#include "picture_control.h"
#include "sprite_animation.h"
#include "stand_in_face.h"
#include "static_text.h"
#include "ui_kelvaror.h"
#include "window_drawn_control.h"
#include "window_facts.h"

#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

namespace {

[[noreturn]] void descriptionError(const QString& what) {
    throw std::runtime_error("Tkelvaror: broken window description: " + what.toStdString());
}

using Controls = QHash<QString, QWidget*>;

template <typename Kind> Kind* requireControl(const Controls& controls, const QString& name) {
    QWidget* w = controls.value(name);
    if (!w)
        descriptionError(QStringLiteral("no control named %1").arg(name));
    auto* control = qobject_cast<Kind*>(w);
    if (!control)
        descriptionError(QStringLiteral("%1 is a %2, expected a %3")
                             .arg(name, QString::fromLatin1(w->metaObject()->className()),
                                  QString::fromLatin1(Kind::staticMetaObject.className())));
    return control;
}

// Each control by its name, looked up once: finding the window's 81 controls one by one by
// name compared every name with every other.
Controls namedControls(const QWidget& root) {
    Controls controls;
    for (QWidget* w : root.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls.insert(w->objectName(), w);
    return controls;
}

// The message area asks for a Didone face that Linux desktops do not have. Qt would fall
// back to a sans face, too wide for the instructions to fit the box: where the face is
// missing, the message takes the Didone face Debian packages instead, and says so if that
// is missing too. Looked up in the list of installed families, which Qt builds for the first
// frame anyway: asking Qt whether a family exists also resolves it as an alias through
// fontconfig, and a font that names a missing face first makes Qt ask fontconfig for that
// face's fallbacks, each costing more than drawing the whole message.
void chooseMessageFace(StaticText& message) {
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(message.fontFace(), Qt::CaseInsensitive))
        return;
    const QString standIn = QString::fromLatin1(kelvaror::kStandInFace);
    if (!installed.contains(standIn, Qt::CaseInsensitive))
        qWarning("kelvaror: neither \"%s\" nor \"%s\" (Debian package fonts-oldstandard) is "
                 "installed; the messages may not fit their box",
                 qUtf8Printable(message.fontFace()), kelvaror::kStandInFace);
    message.setFontFace(standIn);
}

} // namespace

Tkelvaror::Tkelvaror(kelvaror::AdviceState& state, AnimationClock::Now now, QWidget* parent)
    : QWidget(parent), ui_(std::make_unique<Ui::Tkelvaror>()),
      reportFailure_([this](const QString& message) { showFailure(this, message); }) {
    ui_->setupUi(this);
    chooseMessageFace(*messaggi());
    setFocusPolicy(Qt::NoFocus);
    move(kelvaror::window_facts::kFramePosition);

    const Controls controls = namedControls(*this);
    port_ = std::make_unique<ControlPort>(
        controls, messaggi(), [this](int milliseconds, std::function<void()> resume) {
            zeroPause_->start(milliseconds, afterwardsHandled(std::move(resume)));
        });
    engine_ = std::make_unique<kelvaror::AdviceEngine>(*port_, state);
    checkDescription(*this, *engine_);

    // The window paints its colour itself, only where no opaque picture lies: beneath the
    // table it would be painted only to be hidden, at start and under every animation frame.
    setAttribute(Qt::WA_NoSystemBackground);
    stackTextsOverPictures();
    drawPicturesHere();
    clock_ = new AnimationClock(coinPeriod(*this), &canvas_, std::move(now), this);
    zeroPause_ = new HeldPause(
        *clock_, [this](const std::function<void()>& part) { guard(part); }, this);
    for (auto* overlay : findChildren<SpriteAnimation*>(Qt::FindDirectChildrenOnly))
        overlay->setClock(clock_);
    clickRule_.watch(*this);
    for (auto* text : findChildren<StaticText*>(Qt::FindDirectChildrenOnly))
        text->setClickRule(&clickRule_);
    for (auto* button : findChildren<PictureButton*>(Qt::FindDirectChildrenOnly))
        button->setClickRule(&clickRule_);
    bindEvents();
    describeForAccessibility(*this, controls);
}

Tkelvaror::~Tkelvaror() = default;

StaticText* Tkelvaror::messaggi() const {
    return ui_->messaggi;
}

void Tkelvaror::checkDescription(const QWidget& root, kelvaror::AdviceEngine& engine) {
    const auto children = root.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (children.size() != kControlCount)
        descriptionError(
            QStringLiteral("%1 controls, expected %2").arg(children.size()).arg(kControlCount));
    const Controls controls = namedControls(root);
    requireControl<PictureControl>(controls, QString::fromLatin1(kelvaror::kTableName));
    requireControl<StaticText>(controls, QString::fromLatin1(kelvaror::kMessageName));
    requireControl<StaticText>(controls, QString::fromLatin1(kelvaror::kAnalysisName));
    requireControl<PictureButton>(controls, QString::fromLatin1(kelvaror::kResetName));
    for (const char* name : {kelvaror::kLowHandName, kelvaror::kLowPileName,
                             kelvaror::kHighHandName, kelvaror::kHighPileName})
        requireControl<PictureControl>(controls, QString::fromLatin1(name));
    QHash<const QWidget*, int> hotspotNumbers;
    for (int n = kelvaror::kLowestNumber; n <= kelvaror::kHighestNumber; ++n) {
        hotspotNumbers.insert(
            requireControl<StaticText>(controls, QString::fromStdString(kelvaror::hotspotName(n))),
            n);
        if (n > 0)
            requireControl<SpriteAnimation>(controls,
                                            QString::fromStdString(kelvaror::overlayName(n)));
    }
    coinPeriod(root);
    for (QWidget* w : children) {
        const bool pictureMissing = [w] {
            if (auto* p = qobject_cast<PictureControl*>(w))
                return !p->hasPicture();
            if (auto* s = qobject_cast<SpriteAnimation*>(w))
                return !s->hasSprite();
            if (auto* b = qobject_cast<PictureButton*>(w))
                return !b->hasGlyph();
            return false;
        }();
        if (pictureMissing)
            descriptionError(
                QStringLiteral("the picture of %1 cannot be read").arg(w->objectName()));
        const QVariant binding = w->property("onClick");
        const auto hotspot = hotspotNumbers.constFind(w);
        if (hotspot != hotspotNumbers.cend() &&
            binding.toString().toStdString() != kelvaror::handlerName(*hotspot))
            descriptionError(
                QStringLiteral("%1 is not bound to its number's handler").arg(w->objectName()));
        if (binding.isValid() && !engine.handler(binding.toString().toStdString()))
            descriptionError(QStringLiteral("%1 is bound to an unknown handler %2")
                                 .arg(w->objectName(), binding.toString()));
    }
}

int Tkelvaror::coinPeriod(const QWidget& root) {
    // One clock drives every note, so the notes must agree on its period.
    const auto overlays = root.findChildren<SpriteAnimation*>(Qt::FindDirectChildrenOnly);
    if (overlays.isEmpty())
        descriptionError(QStringLiteral("no coin overlays"));
    const SpriteAnimation* first = overlays.front();
    for (const SpriteAnimation* overlay : overlays) {
        if (overlay->animSpeed() <= 0)
            descriptionError(QStringLiteral("%1 has an animation period of %2 ms")
                                 .arg(overlay->objectName())
                                 .arg(overlay->animSpeed()));
        if (overlay->animSpeed() != first->animSpeed())
            descriptionError(QStringLiteral("%1 animates every %2 ms but %3 every %4 ms")
                                 .arg(first->objectName())
                                 .arg(first->animSpeed())
                                 .arg(overlay->objectName())
                                 .arg(overlay->animSpeed()));
    }
    return first->animSpeed();
}

void Tkelvaror::stackTextsOverPictures() {
    // A text always lies above every picture, whatever the order the description creates
    // them in: the hotspots must take presses over the notes and hands drawn beneath them,
    // and the message stands on the hand. The pictures keep their creation order among
    // themselves, which decides what is drawn over what.
    for (auto* text : findChildren<StaticText*>(Qt::FindDirectChildrenOnly))
        text->raise();
}

void Tkelvaror::drawPicturesHere() {
    // The window draws its pictures itself, bottom first, with one painter: an animation frame
    // then costs one paint event where each picture lying there (the table, the note, the
    // hand above it) took one of its own. The texts lie above every picture and paint
    // themselves after the window, so what is drawn over what stays as the stacking says;
    // nothing is restacked once the window is built.
    for (auto* picture : findChildren<WindowDrawnControl*>(Qt::FindDirectChildrenOnly)) {
        picture->setCanvas(&canvas_);
        pictures_.push_back(picture);
    }
}

void Tkelvaror::paintEvent(QPaintEvent* event) {
    // Each rectangle of the repainted region on its own, clipped to it: the pictures are then
    // plain blits, where a clip of several rectangles (two animated notes) would send every
    // pixel through the general blending path, at every frame.
    QPainter painter(this);
    const QRegion& region = event->region();
    const bool oneRectangle = region.rectCount() == 1;
    const bool wholePixels = mapsToWholePixels(painter.deviceTransform());
    const QBrush colour = palette().window();
    for (const QRect& part : region) {
        if (!oneRectangle)
            painter.setClipRect(part);
        const auto pictures = picturesSeenIn(part, wholePixels);
        // An enlarged window reaches beyond the table.
        if (pictures.empty() || !pictures.front()->coversOpaquely(part))
            painter.fillRect(part, colour);
        for (const WindowDrawnControl* picture : pictures)
            picture->drawInWindow(painter, part);
    }
}

bool Tkelvaror::mapsToWholePixels(const QTransform& toDevice) {
    const auto whole = [](qreal v) { return v == std::round(v); };
    return toDevice.type() <= QTransform::TxScale && whole(toDevice.m11()) &&
           whole(toDevice.m22()) && whole(toDevice.dx()) && whole(toDevice.dy());
}

std::span<WindowDrawnControl* const> Tkelvaror::picturesSeenIn(const QRect& part,
                                                               bool wholePixels) const {
    // From the top-most picture that hides all of `part` up: at every tick that is an animated
    // note's frame, and the table beneath it, the dearest picture to read, is not drawn only
    // to be overdrawn. On a fractional scale a picture's edge may leave part of a device pixel
    // to what lies beneath, so everything is drawn there.
    const std::span<WindowDrawnControl* const> all(pictures_);
    if (wholePixels)
        for (std::size_t i = all.size(); i-- > 1;)
            if (all[i]->coversOpaquely(part))
                return all.subspan(i);
    return all;
}

void Tkelvaror::childEvent(QChildEvent* event) {
    // A picture taken away (deleted, or given to another parent) is no longer drawn here.
    if (event->removed())
        std::erase_if(pictures_, [child = event->child()](const WindowDrawnControl* picture) {
            return picture == child;
        });
    QWidget::childEvent(event);
}

void Tkelvaror::bindEvents() {
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant binding = w->property("onClick");
        if (!binding.isValid())
            continue;
        auto handler = engine_->handler(binding.toString().toStdString());
        const kelvaror::Sender sender = w;
        auto run = [this, handler, sender] { runHandler(handler, sender); };
        if (auto* text = qobject_cast<StaticText*>(w))
            connect(text, &StaticText::clicked, this, run);
        else if (auto* button = qobject_cast<PictureButton*>(w))
            connect(button, &PictureButton::clicked, this, run);
    }
}

void Tkelvaror::runHandler(const kelvaror::AdviceEngine::Handler& handler,
                           kelvaror::Sender sender) {
    zeroPause_->takeClick(
        afterwardsHandled([this, handler, sender] { guard([&] { handler(sender); }); }));
}

std::function<void()> Tkelvaror::afterwardsHandled(std::function<void()> part) {
    return [this, part = std::move(part)] {
        // Said however the part ends: what it changed before a failure stays.
        const auto say = qScopeGuard([this] { emit handled(); });
        part();
    };
}

// Qt is built without exception support: an exception leaving a handler would unwind through
// Qt's frames without destroying their locals (the event being delivered among them). So
// nothing a handler throws goes past this point, nor the rest of the zero handler, which the
// pause runs: the user is told, and the loop goes on with the next event, keeping whatever the
// handler had changed before it failed.
void Tkelvaror::guard(const std::function<void()>& part) {
    try {
        part();
    } catch (const std::exception& e) {
        reportFailure_(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        reportFailure_(QStringLiteral("An unknown error stopped the last action."));
    }
}
