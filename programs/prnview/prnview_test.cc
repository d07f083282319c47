#include "programs/prnview/prnview.h"
