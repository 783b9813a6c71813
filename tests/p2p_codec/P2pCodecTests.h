/*
 * Declares one factory per test object, so main needs no test classes.
 */
#pragma once

class QObject;

QObject* NewPacketCodecTest();
QObject* NewFileListTest();
QObject* NewFileNodeTreeTest();
QObject* NewSocketSendTest();
