#pragma once

class QWidget;

// Makes the window usable with a screen reader without changing what it does: the hotspots
// and the reset button become named buttons, the message area reads as text and announces
// each new message. Call once the window's controls exist.
void describeForAccessibility(QWidget& window);
