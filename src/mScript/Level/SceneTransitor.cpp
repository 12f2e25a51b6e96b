#include "mScript/Level/SceneTransitor.h"
