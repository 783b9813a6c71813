<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR">
<context>
    <name>HeadWidget</name>
    <message>
        <source>%0 before Sec</source>
        <translation>%0초 전</translation>
    </message>
    <message>
        <source>%0 before Min</source>
        <translation>%0분 전</translation>
    </message>
    <message>
        <source>%0 before Hour</source>
        <translation>%0시간 전</translation>
    </message>
    <message>
        <source>%0M %1D %2</source>
        <translation>%0월 %1일 %2</translation>
    </message>
    <message>
        <source>%0Y %1M %2D %3</source>
        <translation>%0년 %1월 %2일 %3</translation>
    </message>
    <message>
        <source>%0M %1D</source>
        <translation>%0월 %1일</translation>
    </message>
    <message>
        <source>%0Y %1M %2D</source>
        <translation>%0년 %1월 %2일</translation>
    </message>
    <message>
        <source>AM %0:</source>
        <translation>오전 %0:</translation>
    </message>
    <message>
        <source>PM %0:</source>
        <translation>오후 %0:</translation>
    </message>
    <message>
        <source>mon</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>tus</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>wed</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>thu</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>fri</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>sat</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>sun</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>FeedGroupOrderingDlg</name>
    <message>
        <source>FeedGroupOrderingCation</source>
        <translation>즐겨찾기 순서편집</translation>
    </message>
</context>
</TS>
