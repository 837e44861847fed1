object Form1: TForm1
  Left = 380
  Top = 116
  AutoScroll = False
  AutoSize = True
  BorderIcons = [biMinimize, biMaximize]
  Caption = 'Zarv M640 Firmware Upgrade Utility'
  ClientHeight = 378
  ClientWidth = 392
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -10
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnClose = FormClose
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 7
    Top = 342
    Width = 50
    Height = 19
    AutoSize = False
    Caption = 'Execute   '
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = '華康粗圓體'
    Font.Style = []
    ParentFont = False
    Transparent = True
  end
  object Label4: TLabel
    Left = 0
    Top = 0
    Width = 169
    Height = 13
    AutoSize = False
    Caption = 'Instruction manual and message    '
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Color = clWindowText
    Font.Height = -12
    Font.Name = '華康細圓體'
    Font.Style = []
    ParentFont = False
    Transparent = True
  end
  object ProgressBar1: TProgressBar
    Left = 0
    Top = 360
    Width = 391
    Height = 18
    Anchors = [akLeft, akTop, akRight, akBottom]
    Min = 0
    Max = 100
    TabOrder = 0
  end
  object mReceive: TVoMemo
    Left = 0
    Top = 17
    Width = 392
    Height = 273
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    Lines.Strings = (
      '▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼'
      '●Introduction:'
      'Welcome to the Firmware Upgrade Utility of the ZARV M640 '
      'Mobile Phone, This utility would upgrade the firmware of your '
      'ZARV M640 Mobile Phone in order to increase its stability as '
      'well as optimize the performance. To upgrade, please follow '
      'the instructions and notes below:'
      ''
      '●Firmware Version'
      'M640-ZARV-PH-Z103-0-V.4.8.0 '
      ''
      '●Supported Operating System'
      'Windows 2000, Windows XP for English version'
      ''
      '●Upgrade Steps'
      '1. Connect the USB Cable to your computer.'
      '2. Make sure the mobile phone is turned off and the USB cable'
      '    is NOT connected yet.'
      '3. Click the "Upgrade" button below to start the connect '
      '    session.'
      '4. Press and hold down the number "1" button on the phone, '
      '    then insert the USB cable into the phone. The upgrade utility '
      '    would start searching for COM Port automatically, once found '
      '    it will start upgrading the firmware.'
      '5. If the COM Port search is failed after 15 ~ 30 seconds,please '
      '    unplug the battery and repeat the above steps.'
      '6. When a popup message shows "Upgrade Compele",it indi-'
      '    cates the upgrade process is completed.Please click "Quit" '
      '    to exit the utility.'
      ''
      '●Important Notes:'
      '1. Please make sure the battery is fully charged before'
      '   upgrading to avoid any disruption during upgrade '
      '   process.'
      '2. Please DO NOT terminate the utility or disconnect the'
      '   USB cable during upgrade, if unfortunately disconnected,'
      '   please unplug the battery and plug in again and repeat'
      '   the upgrade steps above.'
      '3. The upgrade process would take approximately 3 to 5 '
      '   minute, please be patient.'
      '▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼▲▼')
    ParentFont = False
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 1
    ThemeObject = 'default'
  end
  object Button_Download: TVoButton
    Left = 0
    Top = 297
    Width = 184
    Height = 41
    Caption = 'Upgrade'
    FontOptions.SizeDelta = 10
    ImageIndex = 0
    TabOrder = 4
    OnClick = Button_DownloadClick
  end
  object Button_Exit_System: TVoButton
    Left = 207
    Top = 297
    Width = 184
    Height = 41
    Caption = 'Quit'
    FontOptions.SizeDelta = 10
    ImageIndex = 0
    TabOrder = 5
    OnClick = Button_Exit_SystemClick
  end
  object VoStylist1: TVoStylist
    DeltaHue = 0
    DeltaBrightness = 0
    ThemeList = VoThemeList1
    ThemeIndex = 0
    ThemeBuilding = 'No theme'
    Version = '6.0'
  end
  object VoThemeList1: TVoThemeList
    Themes = <
      item
        ThemeStore = 'Aqua'
        ThemeStream = {00}
      end
      item
        ThemeStore = 'Aqua'
        Scale = 2
        ThemeStream = {00}
      end>
  end
  object VoThemeLink1: TVoThemeLink
    DeltaHue = 0
    DeltaBrightness = 0
    ThemeBuilding = 'No theme'
    ThemeList = VoThemeList1
    ThemeIndex = 0
  end
  object VoForm1: TVoForm
    Gravitation.OwnedForm = False
    SystemMenuLinkMerge = False
    SystemMenuLinkMergeAtFirst = False
    Performance = qmfpNoBuffer
    ThemeLink = VoThemeLink1
  end
end
