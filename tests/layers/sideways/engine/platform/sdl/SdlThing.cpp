// A desktop backend file that reaches into the web backend: the layer check must refuse it.
#include "engine/base/Fine.h"
#include "engine/platform/web/WebThing.h"
