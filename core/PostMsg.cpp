#include "PostMsg.h"

namespace {
PostMsg* Hub = nullptr;
}

PostMsg::PostMsg() : QObject(nullptr)
{
    // Image and device records cross from the library's thread through blocking queued
    // connections, which need the types known to the meta-object system.
    qRegisterMetaType<FlashDataMap>("FlashDataMap");
    qRegisterMetaType<DeviceAllInfo>("DeviceAllInfo");
    qRegisterMetaType<DongleRGB*>("DongleRGB*");
}

PostMsg* PostMsg::instance()
{
    if (!Hub)
        Hub = new PostMsg;
    return Hub;
}
