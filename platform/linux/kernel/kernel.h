#pragma once

#include "platform/linux/kernel/clock.h"
#include "platform/linux/kernel/code_pages.h"
#include "platform/linux/kernel/collation.h"
#include "platform/linux/kernel/errors.h"
#include "platform/linux/kernel/files.h"
#include "platform/linux/kernel/memory.h"
#include "platform/linux/kernel/process.h"
