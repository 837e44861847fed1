object EmbeddedForm: TTestForm
  Caption = 'Zarv M640 Firmware Upgrade Utility'
  object Label1: TTestControl
    Left = 7
    Caption = 'Execute   '
    Font.Charset = CHINESEBIG5_CHARSET
    Font.Height = -12
    Font.Name = '華康粗圓體'
  end
  object Button1: TTestControl
    Caption = 'Upgrade'
    OnClick = Button1Click
  end
end
