<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>HeadWidget</name>
    <message>
        <source>CustomSettting</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>DefaultSettting</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>%0 before Sec</source>
        <translation>%0 secs</translation>
    </message>
    <message>
        <source>%0 before Min</source>
        <translation>%0 mins</translation>
    </message>
    <message>
        <source>%0 before Hour</source>
        <translation>%0 hrs</translation>
    </message>
    <message>
        <source>%0M %1D %2</source>
        <translation>%1 / %0 %2</translation>
    </message>
    <message>
        <source>%0Y %1M %2D %3</source>
        <translation>%2 / %1 / %0 %3</translation>
    </message>
    <message>
        <source>%0M %1D</source>
        <translation>%1 / %0</translation>
    </message>
    <message>
        <source>%0Y %1M %2D</source>
        <translation>%2 / %1 / %0</translation>
    </message>
    <message>
        <source>AM %0:</source>
        <translation>AM %0:</translation>
    </message>
    <message>
        <source>PM %0:</source>
        <translation>PM %0:</translation>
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
    <message>
        <source>Customer Support</source>
        <translation>Support Center</translation>
    </message>
    <message>
        <source>Make Team</source>
        <translation>Create team</translation>
    </message>
    <message>
        <source>Homepage</source>
        <translation>Home page</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Program Info</translation>
    </message>
    <message>
        <source>Notices</source>
        <translation>Announcements</translation>
    </message>
    <message>
        <source>Config</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Link</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>Tool</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>Invite Team</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>Select Image Files</source>
        <translation>Select photo</translation>
    </message>
    <message>
        <source>Please select below the 100MB file.</source>
        <translation>We only support files up to 100MB.</translation>
    </message>
    <message>
        <source>Invalid Path.</source>
        <translation>Bad download path. Please check download path at preferences.</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ChangeViewWidget</name>
    <message>
        <source>ChangeViewCaption</source>
        <translation>Colleagues &amp; Conversations</translation>
    </message>
    <message>
        <source>Colleagues&amp;Conversations</source>
        <translation>Colleagues &amp; Conversations</translation>
    </message>
    <message>
        <source>Partner</source>
        <translation>Colleagues</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Conversations</translation>
    </message>
    <message>
        <source>Partner tooltip(viewbutton1)</source>
        <translation>User profiles available</translation>
    </message>
    <message>
        <source>Conversation tooltip(viewbutton2)</source>
        <translation>Conversation list and new conversation available</translation>
    </message>
</context>
<context>
    <name>ProfileDlg</name>
    <message>
        <source>ProfileCaption</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>DirectPhone</source>
        <translation>Direct line</translation>
    </message>
    <message>
        <source>CellPhone</source>
        <translation>Mobile</translation>
    </message>
    <message>
        <source>PersonalPage</source>
        <translation>Personal feed</translation>
    </message>
    <message>
        <source>OneByOne Talk</source>
        <translation>Chat</translation>
    </message>
</context>
<context>
    <name>ProfileTeamEditWidget</name>
    <message>
        <source>PrevButtonText</source>
        <translation>Edit profile</translation>
    </message>
</context>
<context>
    <name>ProfileBirthday</name>
    <message>
        <source>%0year %1month %2day</source>
        <translation>%1/%2/%0</translation>
    </message>
    <message>
        <source>%1month %2day</source>
        <translation>%1/%2</translation>
    </message>
</context>
<context>
    <name>FileDownloadDlg</name>
    <message>
        <source>OpenFolder</source>
        <translation>Open Folder</translation>
    </message>
    <message>
        <source>FileOpen</source>
        <translation>Open File</translation>
    </message>
    <message>
        <source>FileDownload</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>FileTreeWidget</name>
    <message>
        <source>Progress</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>StorageImageViewer</name>
    <message>
        <source>DetailViewerCaption</source>
        <translation>Shared file</translation>
    </message>
    <message>
        <source>FitScaled</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OriginalScaled</source>
        <translation>Original size</translation>
    </message>
</context>
<context>
    <name>StorageFileView</name>
    <message>
        <source>StorageFileView</source>
        <translation>Shared Files</translation>
    </message>
    <message>
        <source>GroupFeed</source>
        <translation>Group feeds</translation>
    </message>
    <message>
        <source>Chatting</source>
        <translation>Conversations</translation>
    </message>
</context>
<context>
    <name>NotifyDlg</name>
    <message>
        <source>unknown_team</source>
        <translation>Unknown team</translation>
    </message>
</context>
<context>
    <name>FeedGroupOrderingDlg</name>
    <message>
        <source>FeedGroupOrderingCation</source>
        <translation>Favourite order</translation>
    </message>
    <message>
        <source>unkown error. try again.</source>
        <translation>Unknown error has occurred. Please try again.</translation>
    </message>
</context>
<context>
    <name>FeedGroupNameDlg</name>
    <message>
        <source>peoples</source>
        <translation> people</translation>
    </message>
    <message>
        <source>FileUpload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>Create succeed a feed group.</source>
        <translation>The feed group has been created.</translation>
    </message>
    <message>
        <source>Input GroupFeed Name.</source>
        <translation>Enter a name for the feed group.</translation>
    </message>
</context>
<context>
    <name>ImageViewer</name>
    <message>
        <source>ImageViewerCaption</source>
        <translation>Picture viewer</translation>
    </message>
    <message>
        <source>FitScaled</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OriginalScaled</source>
        <translation>Original size</translation>
    </message>
</context>
<context>
    <name>FeedImageViewer</name>
    <message>
        <source>ImageViewerCaption</source>
        <translation>Picture viewer</translation>
    </message>
    <message>
        <source>FitScaled</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OriginalScaled</source>
        <translation>Original size</translation>
    </message>
</context>
<context>
    <name>ProfileImageViewer</name>
    <message>
        <source>ImageViewerCaption</source>
        <translation>Profile picture</translation>
    </message>
    <message>
        <source>FitScaled</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OriginalScaled</source>
        <translation>Original size</translation>
    </message>
</context>
<context>
    <name>ChatImageViewer</name>
    <message>
        <source>ImageViewerCaption</source>
        <translation>Picture viewer</translation>
    </message>
    <message>
        <source>FitScaled</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>OriginalScaled</source>
        <translation>Original size</translation>
    </message>
</context>
<context>
    <name>ServerImageViewer</name>
    <message>
        <source>ImageViewerCaption</source>
        <translation>Picture viewer</translation>
    </message>
    <message>
        <source>FileDownload</source>
        <translation>Download</translation>
    </message>
</context>
<context>
    <name>ImageCropDlg</name>
    <message>
        <source>ImageCropDlg</source>
        <translation>Crop picture</translation>
    </message>
</context>
<context>
    <name>PreViewDlg</name>
    <message>
        <source>PreViewDlg</source>
        <translation>Preview</translation>
    </message>
</context>
<context>
    <name>MsgListView</name>
    <message>
        <source>CopyText</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>All Select</source>
        <translation>Select All (Ctrl + A)</translation>
    </message>
</context>
<context>
    <name>MsgListItemDelegate</name>
    <message>
        <source>AllView</source>
        <translation>Show all</translation>
    </message>
</context>
<context>
    <name>DepartmentDlg</name>
    <message>
        <source>UserProfile</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Chatting</source>
        <translation>Chat</translation>
    </message>
    <message>
        <source>PersonalFeedPage</source>
        <translation>Personal feed</translation>
    </message>
    <message>
        <source>TeamPage</source>
        <translation>Team feed</translation>
    </message>
    <message>
        <source>Fellow search</source>
        <translation>Search colleagues</translation>
    </message>
</context>
<context>
    <name>DepartmentFavoritesNameDlg</name>
    <message>
        <source>DepartmentFavoritesNameDlg</source>
        <translation>Favourites group name</translation>
    </message>
</context>
<context>
    <name>TeamPool</name>
    <message>
        <source>no_name</source>
        <translation>No name</translation>
    </message>
    <message>
        <source>unknown_user</source>
        <translation>Unknown member</translation>
    </message>
    <message>
        <source>unknown_team</source>
        <translation>Unknown team</translation>
    </message>
    <message>
        <source>unknown_department</source>
        <translation>Unknown department</translation>
    </message>
</context>
<context>
    <name>DockWidget</name>
    <message>
        <source>ChangeViewCaption</source>
        <translation>Colleagues &amp; Conversations</translation>
    </message>
</context>
<context>
    <name>ProfileEditWidget</name>
    <message>
        <source>year</source>
        <translation> </translation>
    </message>
    <message>
        <source>month</source>
        <translation> </translation>
    </message>
    <message>
        <source>day</source>
        <translation> </translation>
    </message>
</context>
<context>
    <name>DepartmentTree</name>
    <message>
        <source>Duty: %0</source>
        <translation>Job title: %0</translation>
    </message>
    <message>
        <source>Rank: %0</source>
        <translation>Position: %0</translation>
    </message>
    <message>
        <source>DirectPhone: %0</source>
        <translation>Direct line: %0</translation>
    </message>
    <message>
        <source>CellPhone: %0</source>
        <translation>Mobile: %0</translation>
    </message>
</context>
<context>
    <name>FeedListItemDelegate</name>
    <message>
        <source>MoreView</source>
        <translation>See More</translation>
    </message>
    <message>
        <source>like</source>
        <translation>Like</translation>
    </message>
    <message>
        <source>reply</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>members</source>
        <translation> members</translation>
    </message>
    <message>
        <source>Total files :</source>
        <translation>Attachments:</translation>
    </message>
</context>
<context>
    <name>FeedListView</name>
    <message>
        <source>Copy Feed number to clipboard</source>
        <translation>Copy feed number</translation>
    </message>
    <message>
        <source>Watch This Feed</source>
        <translation>Watch this post</translation>
    </message>
    <message>
        <source>There is no articles.</source>
        <translation>There are no posts yet.</translation>
    </message>
</context>
<context>
    <name>FeedSummary</name>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>the post was deleted.</source>
        <translation>Deleted post.</translation>
    </message>
</context>
<context>
    <name>FeedListGuideItemWidget</name>
    <message>
        <source>Now you can create an feed.</source>
        <translation>Now you can write a post.</translation>
    </message>
    <message>
        <source>Share a video, image and file containing the job description,</source>
        <translation>Share videos, pictures and files about your work,</translation>
    </message>
    <message>
        <source>Take advantage of the variety the job.</source>
        <translation>and use it for all kinds of work.</translation>
    </message>
    <message>
        <source>Create the first feed</source>
        <translation>Write the first post</translation>
    </message>
</context>
<context>
    <name>RoomListDlg</name>
    <message>
        <source>NotificationOff</source>
        <translation>Notifications off</translation>
    </message>
    <message>
        <source>ExitChattingRoom</source>
        <translation>Leave Chat room</translation>
    </message>
    <message>
        <source>HideChattingRoom</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Do you exit the chatting room?</source>
        <translation>Are you sure you want to leave this conversation?</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Noti</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>change to the exit room and conversations are not deleted.</source>
        <translation>Change to the exit room and conversations are not deleted.</translation>
    </message>
    <message>
        <source>no chatting member</source>
        <translation>No colleagues to chat</translation>
    </message>
    <message>
        <source>Too many users in room.</source>
        <translation>Too many members.</translation>
    </message>
    <message>
        <source>Room Name search</source>
        <translation>Search chat room</translation>
    </message>
</context>
<context>
    <name>RoomListView</name>
    <message>
        <source>There is no chatting room.</source>
        <translation>You have no current conversation.</translation>
    </message>
    <message>
        <source>Select a contact from the organization Begin your conversation by right-clicking.</source>
        <translation>Select user at [Colleagues] and right click to start conversation.</translation>
    </message>
</context>
<context>
    <name>RoomListModel</name>
    <message>
        <source>image</source>
        <translation>[photo]</translation>
    </message>
    <message>
        <source>video</source>
        <translation>[video]</translation>
    </message>
    <message>
        <source>file : %0</source>
        <translation>[file: %0]</translation>
    </message>
</context>
<context>
    <name>QuickChatWidget</name>
    <message>
        <source>QuickChatWidget</source>
        <translation>Quick chat</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter a search term.</translation>
    </message>
    <message>
        <source>please enter a search term.</source>
        <translation>Please enter a search term.</translation>
    </message>
</context>
<context>
    <name>NotifyWidget</name>
    <message>
        <source>NotifyCaption</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Do you want to delete the read item in watch list?</source>
        <translation>Delete the read notifications from watched posts?</translation>
    </message>
    <message>
        <source>Do you want to delete the read item in feed list?</source>
        <translation>Delete the read notifications?</translation>
    </message>
    <message>
        <source>Do you want to delete all item in watch list?</source>
        <translation>Delete all notifications from watched posts?</translation>
    </message>
    <message>
        <source>Do you want to delete all item in feed list?</source>
        <translation>Delete all notifications?</translation>
    </message>
    <message>
        <source>Delete Notification Item</source>
        <translation>Delete notifications</translation>
    </message>
</context>
<context>
    <name>FeedInformList</name>
    <message>
        <source>ChangeUnread</source>
        <translation>Mark unread</translation>
    </message>
    <message>
        <source>DeleteRead</source>
        <translation>Delete notifications read</translation>
    </message>
    <message>
        <source>DeleteAll</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>No new watch notifications.</source>
        <translation>No notifications from watched posts.</translation>
    </message>
    <message>
        <source>No new normal notifications.</source>
        <translation>No new notifications.</translation>
    </message>
</context>
<context>
    <name>FileTransDlg</name>
    <message>
        <source>Complete</source>
        <translation>Completed</translation>
    </message>
    <message>
        <source>%0 hours %1 minutes %2 seconds</source>
        <translation>%0 h %1 min %2 s</translation>
    </message>
    <message>
        <source>%0 minutes %1 seconds</source>
        <translation>%0 min %1 s</translation>
    </message>
    <message>
        <source>user : %0, size : %1 / %2, speed : %3, remain time : %4</source>
        <translation>Colleague: %0, Size: %1 / %2, Rate: %3, Time left: %4</translation>
    </message>
    <message>
        <source>Auto Accept</source>
        <translation>Accept automatically</translation>
    </message>
    <message>
        <source>%0 seconds</source>
        <translation>%0 s</translation>
    </message>
</context>
<context>
    <name>FileSendDlg</name>
    <message>
        <source>FileSendDlgCaption</source>
        <translation>Send file</translation>
    </message>
    <message>
        <source>prepare to send.</source>
        <translation>Ready to send file.</translation>
    </message>
    <message>
        <source>cancel by receiver.</source>
        <translation>Receiver has canceled the transfer.</translation>
    </message>
    <message>
        <source>file open error.</source>
        <translation>File open error.</translation>
    </message>
    <message>
        <source>file size error.</source>
        <translation>File size error.</translation>
    </message>
    <message>
        <source>file read error.</source>
        <translation>File read error.</translation>
    </message>
</context>
<context>
    <name>FileRecvDlg</name>
    <message>
        <source>FileRecvDlgCaption</source>
        <translation>Receive files</translation>
    </message>
    <message>
        <source>%0 is trying to transfer files. Would you like to receive?</source>
        <translation>%0 wants to send you files. Do you accept them?</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>cancel by sender.</source>
        <translation>Sender has canceled the transfer.</translation>
    </message>
    <message>
        <source>file open error.</source>
        <translation>File open error.</translation>
    </message>
    <message>
        <source>file write error.</source>
        <translation>File write error.</translation>
    </message>
    <message>
        <source>file rename error.</source>
        <translation>Failed to rename.</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Select folder</translation>
    </message>
    <message>
        <source>Would you like to use the path to your current storage when you download?
(It can be changed in the preferences)</source>
        <translation>Save downloads to this folder from now on?
(You can change it in Settings.)</translation>
    </message>
    <message>
        <source>There is a large file transfer request.</source>
        <translation>A colleague wants to send you files.</translation>
    </message>
</context>
<context>
    <name>MainFeedWidget</name>
    <message>
        <source>NewsFeed</source>
        <translation>News feed</translation>
    </message>
    <message>
        <source>MyPage</source>
        <translation>My posts</translation>
    </message>
    <message>
        <source>Feed post number was copied.</source>
        <translation>The post number was copied.</translation>
    </message>
    <message>
        <source>%0 was reply in your posting.</source>
        <translation>%0 commented on your post.</translation>
    </message>
    <message>
        <source>%0 was reply in %1's posting.</source>
        <translation>%0 commented on %1's post.</translation>
    </message>
    <message>
        <source>%0 was tagging you in a reply in %1's posting.</source>
        <translation>%0 tagged you in a comment on %1's post.</translation>
    </message>
    <message>
        <source>Create a feed group</source>
        <translation>Create a feed group</translation>
    </message>
    <message>
        <source>Write a post</source>
        <translation>Write a post</translation>
    </message>
    <message>
        <source>Release Watch State</source>
        <translation>Stop watching</translation>
    </message>
    <message>
        <source>If you turn off the watch state will delete all notifications in this article. Are you sure you want to release?</source>
        <translation>When you stop watching this post, all its notifications are deleted. Stop watching?</translation>
    </message>
    <message>
        <source>Yes, Don&apos;t show again</source>
        <translation>Yes, don&apos;t ask again</translation>
    </message>
</context>
<context>
    <name>PersonalFeedWidget</name>
    <message>
        <source>MyPage</source>
        <translation>My posts</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
</context>
<context>
    <name>EmojiPeekWidget</name>
    <message>
        <source>people</source>
        <translation>People</translation>
    </message>
    <message>
        <source>nature</source>
        <translation>Nature</translation>
    </message>
    <message>
        <source>food</source>
        <translation>Food</translation>
    </message>
    <message>
        <source>celebration</source>
        <translation>Celebration</translation>
    </message>
    <message>
        <source>activity</source>
        <translation>Activity</translation>
    </message>
    <message>
        <source>travel</source>
        <translation>Travel &amp; Places</translation>
    </message>
    <message>
        <source>Objects</source>
        <translation>Objects &amp; Symbols</translation>
    </message>
</context>
<context>
    <name>ContentsEdit</name>
    <message>
        <source>&amp;Undo</source>
        <translation>Undo(&amp;U)</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>Redo(&amp;R)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>Copy(&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>Paste(&amp;P)</translation>
    </message>
    <message>
        <source>Select All</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Clear Style</source>
        <translation>Clear style</translation>
    </message>
</context>
<context>
    <name>AtTagWidget</name>
    <message>
        <source>If you select a group Feeds
You can use the tagging feature.</source>
        <translation>You may tag post after selecting group.</translation>
    </message>
    <message>
        <source>member</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>not member</source>
        <translation>Not member</translation>
    </message>
</context>
<context>
    <name>ShapTagWidget</name>
    <message>
        <source>If you select a group Feeds
You can use the tagging feature.</source>
        <translation>You may tag post after selecting group.</translation>
    </message>
</context>
<context>
    <name>ImageAttachList</name>
    <message>
        <source>Select Files</source>
        <translation>Select a file</translation>
    </message>
</context>
<context>
    <name>FGConfigDlg</name>
    <message>
        <source>Notifications Settings</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Update cover photo &amp; group name</source>
        <translation>Name &amp; Cover</translation>
    </message>
    <message>
        <source>Appoint Admins</source>
        <translation>Admins</translation>
    </message>
    <message>
        <source>Remove from Group</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>Persons</source>
        <translation> members</translation>
    </message>
</context>
<context>
    <name>FGConfigAlarmPage</name>
    <message>
        <source>Notifications Settings</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Push notifications for posts</source>
        <translation>Push Notifications For Posts</translation>
    </message>
    <message>
        <source>Push notifications for comments</source>
        <translation>Push Notifications For Comments</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Notify setting success.</source>
        <translation>Notifications settings have applied.</translation>
    </message>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>If you watch feed,
we will send you watch notification each time someone posts in this group feed.
Each post is settable so that you can choose not to receive the notification selectively.</source>
        <translation>Watching a group feed notifies you each time someone posts in it.
You can stop watching any single post.</translation>
    </message>
</context>
<context>
    <name>FGConfigChangeNamePage</name>
    <message>
        <source>Notice</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>There is no group name. Please try again.</source>
        <translation>No group name. Please try again.</translation>
    </message>
    <message>
        <source>There is no change. Please try again.</source>
        <translation>There is no change.</translation>
    </message>
    <message>
        <source>FileUpload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>GroupName change</source>
        <translation>Edit Name</translation>
    </message>
    <message>
        <source>The group name is already registered. Please re-enter.</source>
        <translation>Same name already exists.
Please retry.</translation>
    </message>
    <message>
        <source>unkown error. try again.</source>
        <translation>Unknown error has occurred. Please try again.</translation>
    </message>
</context>
<context>
    <name>FGConfigChangePermissionPage</name>
    <message>
        <source>All members write</source>
        <translation>All members</translation>
    </message>
    <message>
        <source>Admin only write</source>
        <translation>Admin only</translation>
    </message>
    <message>
        <source>All members delete</source>
        <translation>All members(their own)</translation>
    </message>
    <message>
        <source>Notification</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Push notifications for posts</source>
        <translation>Push Notifications For Posts</translation>
    </message>
    <message>
        <source>Push notifications for comments</source>
        <translation>Push Notifications For Comments</translation>
    </message>
    <message>
        <source>Watch feed Settings</source>
        <translation>Watch feed</translation>
    </message>
    <message>
        <source>Collectively applied to members.</source>
        <translation>Change notification settings that applied to all members</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Config setting success.</source>
        <translation>Applied.</translation>
    </message>
    <message>
        <source>Set presets for members.
If you watch feed, we will send you watch notification each time someone posts in this group feed.
Each post is settable so that you can choose not to receive the notification selectively.</source>
        <translation>Sets the members&apos; default.
Watching a group feed notifies you each time someone posts in it.
You can stop watching any single post.</translation>
    </message>
</context>
<context>
    <name>FGConfigQuitPage</name>
    <message>
        <source>FeedGroup quit way..?</source>
        <translation>When you leave a group...?</translation>
    </message>
    <message>
        <source>To leave the group, this group of articles, files, comments, etc, then You can not view or delete.</source>
        <translation>You are no longer have access to posts, files, comments on this group.</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>Are you sure you want to leave the group?</source>
        <translation>Are you sure you want to leave?</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Last members leave because the group will be deleted.
Are you sure you want to leave?</source>
        <translation>If the last member leaves group, the group will be removed.
Are you sure you want to leave this group?</translation>
    </message>
    <message>
        <source>After specifying the new administrator can quit.</source>
        <translation>Before you leave, appoint other person as an admin.</translation>
    </message>
    <message>
        <source>Are you sure you want to give up and leave with administrator privileges?</source>
        <translation>If you leave, you lose your Admin permission.
Are you sure you want to leave this group?
</translation>
    </message>
</context>
<context>
    <name>FGConfigBanishPage</name>
    <message>
        <source>Name search</source>
        <translation>Search by username</translation>
    </message>
    <message>
        <source>Banish</source>
        <translation>Remove from Group</translation>
    </message>
    <message>
        <source>Do you banish selected members? When you invite can join again.</source>
        <translation>Are you sure you want to remove this member?</translation>
    </message>
</context>
<context>
    <name>FGUserBanishListItemDelegate</name>
    <message>
        <source>banish</source>
        <translation>Remove</translation>
    </message>
</context>
<context>
    <name>GroupFeedWidget</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>The group's settings could not be loaded. Please try again.</source>
        <translation>The group's settings could not be loaded. Please try again.</translation>
    </message>
</context>
<context>
    <name>FeedGroupListWidget</name>
    <message>
        <source>Favorites</source>
        <translation>Favorites</translation>
    </message>
    <message>
        <source>Edit order</source>
        <translation>Edit order</translation>
    </message>
    <message>
        <source>No feed group.</source>
        <translation>No feed group.</translation>
    </message>
</context>
<context>
    <name>FeedFileList</name>
    <message>
        <source>Save to pc</source>
        <translation>Save to PC</translation>
    </message>
</context>
<context>
    <name>FeedLikeDetailView</name>
    <message>
        <source>Like peoples (%0)</source>
        <translation>Liked by (%0)</translation>
    </message>
</context>
<context>
    <name>ReplyModificationDlg</name>
    <message>
        <source>Modification Reply</source>
        <translation>Edit reply</translation>
    </message>
    <message>
        <source>this group has no permission.</source>
        <translation>You have no permission in this group.</translation>
    </message>
    <message>
        <source>Cannot send because contents is too much.</source>
        <translation>The text is too long to send.</translation>
    </message>
</context>
<context>
    <name>ChattingDlg</name>
    <message>
        <source>File attach button</source>
        <translation>Add file</translation>
    </message>
    <message>
        <source>Screen Capture button</source>
        <translation>Capture</translation>
    </message>
    <message>
        <source>SearchRoomMessage</source>
        <translation>Search messages in the conversation</translation>
    </message>
    <message>
        <source>ExitChattingRoom</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>JoinChattingRoom</source>
        <translation>Add more contacts to chat</translation>
    </message>
    <message>
        <source>NotificationOff</source>
        <translation>Notifications off</translation>
    </message>
    <message>
        <source>ReSendFailMsg</source>
        <translation>Retry send</translation>
    </message>
    <message>
        <source>RemoveFailMsg</source>
        <translation>Remove message</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>Alerts</translation>
    </message>
    <message>
        <source>Notify</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>Noti</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
    <message>
        <source>There is a file being transferred. Are you sure you want to cancel the transfer?</source>
        <translation>Your file is currently being transferred. Are you sure you want to cancel?</translation>
    </message>
    <message>
        <source>Room name change</source>
        <translation>Edit Name</translation>
    </message>
    <message>
        <source>Select JoinPeoples</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>There is no selected user. Please try again.</source>
        <translation>There is no selected member. Please try again.</translation>
    </message>
    <message>
        <source>You can not invite more than %0 people.</source>
        <translation>We only support up to %0 members in this conversation.</translation>
    </message>
    <message>
        <source>Too many users in room.</source>
        <translation>Too many members.</translation>
    </message>
    <message>
        <source>change to the exit room and conversations are not deleted.</source>
        <translation>Change to the exit room and conversations are not deleted.</translation>
    </message>
    <message>
        <source>can not send msg for user count.</source>
        <translation>This message wasn't sent because no one is in this conversation.</translation>
    </message>
    <message>
        <source>ClipboardImage</source>
        <translation>Paste image file</translation>
    </message>
    <message>
        <source>Do you want to send the clipboard image?</source>
        <translation>Are you sure you want to send content copied from clipboard?</translation>
    </message>
    <message>
        <source>Select Files</source>
        <translation>Select a file</translation>
    </message>
    <message>
        <source>FileUpload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>can't not get other user info.</source>
        <translation>Can not get other user info.</translation>
    </message>
    <message>
        <source>can't not get other ip info.</source>
        <translation>Can not get other IP info.</translation>
    </message>
    <message>
        <source> is not logon in pc.</source>
        <translation> is not signed in on a PC, so the files cannot be sent directly.</translation>
    </message>
    <message>
        <source>no status message.</source>
        <translation>No status message is set by user.</translation>
    </message>
    <message>
        <source>Total %0Count</source>
        <translation>%0 members</translation>
    </message>
    <message>
        <source>chat room out.</source>
        <translation>Leaving chatroom</translation>
    </message>
</context>
<context>
    <name>RoomMenuWidget</name>
    <message>
        <source>File View</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>Change Room Name</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>UserAdd</source>
        <translation>Invite</translation>
    </message>
    <message>
        <source>New conversations with these members</source>
        <translation>New conversation with these members</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>Do you exit the chatting room?</source>
        <translation>Do you want to leave this conversation?</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>no</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>RoomNameChangeDlg</name>
    <message>
        <source>Please enter a chat room name.</source>
        <translation>Enter chat room name.</translation>
    </message>
</context>
<context>
    <name>RoomSearchWidget</name>
    <message>
        <source>%0peoples</source>
        <translation>%0</translation>
    </message>
    <message>
        <source>Noti</source>
        <translation>Notifications</translation>
    </message>
    <message>
        <source>One character searches are not supported.</source>
        <translation>Search again by entering at least two characters.</translation>
    </message>
    <message>
        <source>No results were found.</source>
        <translation>No results.</translation>
    </message>
    <message>
        <source>Search the word.</source>
        <translation>Try search any content you need.</translation>
    </message>
    <message>
        <source>Msgs search</source>
        <translation>Search messages</translation>
    </message>
</context>
<context>
    <name>LongMsgView</name>
    <message>
        <source>All View</source>
        <translation>View all</translation>
    </message>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>the post was deleted.</source>
        <translation>Deleted post.</translation>
    </message>
</context>
<context>
    <name>MsgListModel</name>
    <message>
        <source>sir</source>
        <translation> </translation>
    </message>
    <message>
        <source>%0 invite %1.</source>
        <translation>%0 invited %1.</translation>
    </message>
    <message>
        <source>%0 quit.</source>
        <translation>%0 left.</translation>
    </message>
    <message>
        <source>You do not have permission.</source>
        <translation>Permission denied.</translation>
    </message>
    <message>
        <source>the post was deleted.</source>
        <translation>Deleted post.</translation>
    </message>
</context>
<context>
    <name>FeedDetailView</name>
    <message>
        <source>Register</source>
        <translation>Reply</translation>
    </message>
</context>
<context>
    <name>LKSUpdater</name>
    <message>
        <source>Don&apos;t download version info file.</source>
        <translation>The version information could not be downloaded.</translation>
    </message>
</context>
<context>
    <name>FeedGroupUserDlg</name>
    <message>
        <source>Persons</source>
        <translation> members</translation>
    </message>
</context>
<context>
    <name>FGConfigSelectManagerPage</name>
    <message>
        <source>People</source>
        <translation> selected</translation>
    </message>
</context>
<context>
    <name>MCPageGeneral</name>
    <message>
        <source>AutoPlay at Windows start up</source>
        <translation>Start automatically when I log in</translation>
    </message>
</context>
<context>
    <name>SearchWidget</name>
    <message>
        <source>Msgs search</source>
        <translation>Search messages</translation>
    </message>
</context>
<context>
    <name>FeedInformListItemDelegate</name>
    <message numerus="yes">
        <source>%n others</source>
        <translation>
            <numerusform>%n other</numerusform>
            <numerusform>%n others</numerusform>
        </translation>
    </message>
    <message>
        <source>%0 wrote a new post in %1 with %2.</source>
        <translation>%0 and %2 wrote new posts in %1.</translation>
    </message>
    <message>
        <source>%0 was reply in your posting.</source>
        <translation>%0 commented on your post.</translation>
    </message>
    <message>
        <source>%0 was reply in your posting with %1.</source>
        <translation>%0 and %1 commented on your post.</translation>
    </message>
    <message>
        <source>%0 was reply in %1&apos;s posting.</source>
        <translation>%0 commented on %1&apos;s post.</translation>
    </message>
    <message>
        <source>%0 was reply in %1&apos;s posting with %2.</source>
        <translation>%0 and %2 commented on %1&apos;s post.</translation>
    </message>
    <message>
        <source>%0 like your posting.</source>
        <translation>%0 likes your post.</translation>
    </message>
    <message>
        <source>%0 like your posting with %1.</source>
        <translation>%0 and %1 like your post.</translation>
    </message>
    <message>
        <source>%0 was tagging you in %1.</source>
        <translation>%0 mentioned you in a post in %1.</translation>
    </message>
    <message>
        <source>%0 was tagging you in reply in %1.</source>
        <translation>%0 mentioned you in a comment in %1.</translation>
    </message>
    <message>
        <source>%0 was tagging you in reply in %1 with %2.</source>
        <translation>%0 and %2 mentioned you in comments in %1.</translation>
    </message>
    <message>
        <source>%0 invite you in %1.</source>
        <translation>%0 invited you to %1.</translation>
    </message>
    <message>
        <source>%0 banish you in %1.</source>
        <translation>%0 removed you from %1.</translation>
    </message>
    <message>
        <source>%0 set the manager in %1.</source>
        <translation>%0 made you an admin of %1.</translation>
    </message>
    <message>
        <source>%0 release the manager in %1.</source>
        <translation>%0 removed you as an admin of %1.</translation>
    </message>
    <message>
        <source>%0 change notice board&apos;s name %1 to %2.</source>
        <translation>%0 renamed the group %1 to %2.</translation>
    </message>
    <message>
        <source>you start watching your post.</source>
        <translation>You are watching your post.</translation>
    </message>
    <message>
        <source>you start watching %0&apos;s post.</source>
        <translation>You are watching %0&apos;s post.</translation>
    </message>
</context>
<context>
    <name>FeedNotifyDlg</name>
    <message>
        <source>There is new feed.</source>
        <translation>There is a new post.</translation>
    </message>
</context>
<context>
    <name>MsgNotifyDlg</name>
    <message>
        <source>There is new message.</source>
        <translation>There is a new message.</translation>
    </message>
    <message>
        <source>image</source>
        <translation>photo</translation>
    </message>
</context>
<context>
    <name>TranslucentMsgNoticeDlg</name>
    <message>
        <source>file : %0</source>
        <translation>[file: %0]</translation>
    </message>
    <message>
        <source>image</source>
        <translation>[photo]</translation>
    </message>
    <message>
        <source>video</source>
        <translation>[video]</translation>
    </message>
    <message>
        <source>sir</source>
        <translation> </translation>
    </message>
    <message>
        <source>%0 invite %1.</source>
        <translation>%0 invited %1.</translation>
    </message>
    <message>
        <source>%0 quit.</source>
        <translation>%0 left.</translation>
    </message>
</context>
<context>
    <name>MCPageNotice</name>
    <message>
        <source>1min</source>
        <translation>1 minute</translation>
    </message>
    <message>
        <source>3min</source>
        <translation>3 minutes</translation>
    </message>
    <message>
        <source>5min</source>
        <translation>5 minutes</translation>
    </message>
    <message>
        <source>10min</source>
        <translation>10 minutes</translation>
    </message>
    <message>
        <source>basic</source>
        <translation>Basic</translation>
    </message>
    <message>
        <source>Groupfeed notification</source>
        <translation>Group feed notifications</translation>
    </message>
    <message>
        <source>Send a mobile notifications if inactive for</source>
        <translation>Send mobile notifications when inactive for</translation>
    </message>
</context>
</TS>
