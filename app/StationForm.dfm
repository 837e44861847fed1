object StationForm: TStationForm
  Left = 120
  Top = 80
  AutoScroll = False
  BorderIcons = [biMinimize, biMaximize]
  Caption = 'M640 Flashing Station'
  ClientHeight = 560
  ClientWidth = 900
  Color = clBtnFace
  Constraints.MinHeight = 320
  Constraints.MinWidth = 480
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -12
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = False
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 13
  object LabelImage: TLabel
    Left = 8
    Top = 8
    Width = 700
    Height = 18
    AutoSize = False
    Caption = 'Image:'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold]
    ParentFont = False
    Transparent = True
  end
  object LabelCounters: TLabel
    Left = 8
    Top = 30
    Width = 700
    Height = 18
    AutoSize = False
    Caption = 'Upgraded: 0    Failed: 0    Running: 0'
    Transparent = True
  end
  object LabelStatus: TLabel
    Left = 8
    Top = 534
    Width = 884
    Height = 18
    AutoSize = False
    Caption = ''
    Transparent = True
  end
  object ButtonStop: TVoButton
    Left = 772
    Top = 8
    Width = 120
    Height = 36
    Caption = 'Stop'
    FontOptions.SizeDelta = 4
    ImageIndex = 0
    TabOrder = 0
    OnClick = ButtonStopClick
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
