// The main window as the runs see it (IRunWindow), and the runs over the objects it owns.
#pragma once
#include "MainRunActions.h"

class TfrmMainBase;

// The runs over the window's generator, filter set, undo list and result class; none once
// the close sequence has freed them.
TMainRunActions::TRunsSource MainRunsSource(TfrmMainBase& window);
