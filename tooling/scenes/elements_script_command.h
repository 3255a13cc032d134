#pragma once
// `elements`: prints one line per element a script can tap or read on the open scene, with where
// it is laid out, so a screen test can look at those spots of the picture taken in the same frame:
//   element: NAME page=PAGE kind=tap|text shown=yes|no rect=X0,Y0,X1,Y1 graphic=yes|no clipped=yes|no
//            covered=yes|no hub=yes|no
// (canvas units, origin bottom-left; PAGE is "-" on the canvas itself; hub=yes for the hub's popups).
namespace game {

void RegisterElementsScriptCommand();

} // namespace game
