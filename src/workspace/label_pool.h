#pragma once

#include "model/display_settings.h"
#include "model/model.h"
#include "floorplans/engine_lookup.h"
#include "workspace/view_state.h"

#include <QString>

#include <planix.h>

namespace ravelin {

// The estimated width of a text in units of its height: narrow signs
// ("(", ")", ":", "[", "]", "{", "}") count 0.6, the digit 1 0.95, capitals
// 1.5, anything else 1, all times 0.7. An empty text counts as one blank.
double tekstbreedte(const QString& text);

// Hands out the next pooled label text of the refresh (a new text entity
// when the pool has none left) for area `area` or connection `connection`
// (the other one 0), and gives it the text, colour, position, angle
// (radians), alignment and height. With the opaque text background on, a
// black rectangle on the layer "tekenenlock" lies behind it; its id goes
// to the owner's `blokid` / `blokId`. Returns the text entity, 0 when the
// engine refused it.
PXHANDLE get_Atekst(LabelPools& pools, Model& model, PXHANDLE drawing,
                    const DisplaySettings& settings, int area, int connection,
                    const QString& text, const QString& colour, double x, double y,
                    double angle, int align, double height);

// Hands out the next pooled arrow (a filled polyline of four vertices),
// visible; a new one when the pool has none left.
PXHANDLE get_pijl(LabelPools& pools, PXHANDLE drawing);

// Places the arrows of connection `connection` at its ends, their tips on
// the end points: the "heen" arrow at the end point, and unless it is an
// exit the "terug" arrow at the start point. Their handles go to
// `pxPijlIndexheen` and `pxPijlindexterug` (0 for an exit's "terug"). In
// the "> 100" overview an arrow is twice as long for a direction passed by
// more than 100 persons and has no length otherwise.
void draw_pijlen(LabelPools& pools, Model& model, PXHANDLE drawing,
                 const DisplaySettings& settings, bool overzicht100, int connection);

// Forgets every pooled entity, as a new drawing does: the pools then hand
// out new entities.
void forget_pools(LabelPools& pools);

// The start of a refresh: every pooled label and background is erased and
// the pools hand out from their first entries again.
void hide_pooled_labels(LabelPools& pools, PXHANDLE drawing);

// The labels handed out in this refresh lie on top, their backgrounds at
// the bottom.
void stack_handed_out_labels(const LabelPools& pools, PXHANDLE drawing);

// Erases the arrows that this refresh did not hand out.
void erase_unused_arrows(const LabelPools& pools, PXHANDLE drawing);

// Erases every pooled label background (the opaque background is off).
void erase_label_backgrounds(const LabelPools& pools, PXHANDLE drawing);

} // namespace ravelin
