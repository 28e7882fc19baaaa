#pragma once

// Combos, number fields and sliders take the mouse wheel only once they have
// the keyboard's focus (a click or Tab); a wheel passing over them on its way
// down a page scrolls the page and changes no setting. One filter on the
// application does it for every window; each window asks for it, and the
// first ask installs it.
void GuardWheels();
