// A shell file that names a screen: the layer check must refuse it.
#include "src/screens/Title.h"
