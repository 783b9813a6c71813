#pragma once

class QObject;

QObject* NewFileTypeIconTest();
QObject* NewStorageModelTest();
QObject* NewRoomListModelTest();
