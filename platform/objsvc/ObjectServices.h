// Everything the component calls of the configuration object services.
#pragma once

#include "platform/objsvc/Connections.h"
#include "platform/objsvc/ErrorMgr.h"
#include "platform/objsvc/Exceptions.h"
#include "platform/objsvc/NotificationMgr.h"
#include "platform/objsvc/Objects.h"
#include "platform/objsvc/Oid.h"
#include "platform/objsvc/Parameters.h"
#include "platform/objsvc/SecMgr.h"
#include "platform/objsvc/Settings.h"
#include "platform/objsvc/Status.h"
#include "platform/objsvc/Store.h"
#include "platform/objsvc/Transaction.h"
#include "platform/objsvc/TransToken.h"
#include "platform/objsvc/VersionSystem.h"
